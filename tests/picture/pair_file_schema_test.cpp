// The pair files the program writes against the REXS material in
// ../shared/rexs: the JSON schema, and for every attribute the component
// type, unit and value type of the attribute database
// (tests/pair/rexs_validate.py). Skipped, with the reason, where that
// material or Debian's python3-jsonschema is absent.

#include "forms/pair_file.h"
#include "picture/rexs_file.h"
#include "support/recording_reporter.h"
#include "support/typed_pairs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QString kShared = QStringLiteral(TROVANA_SOURCE_DIR "/../shared/rexs");
const QString kValidator = QStringLiteral(TROVANA_SOURCE_DIR "/tests/pair/rexs_validate.py");
// Debian's interpreter, the one python3-jsonschema installs into.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Why the check cannot run here; empty when it can.
QString missingMaterial()
{
    if (!QFile::exists(kShared + "/rexs-schema.json") || !QFile::exists(kShared + "/rexs_model_1.4_en.xml"))
        return QStringLiteral("../shared/rexs (the REXS schema and attribute database) is absent");
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import jsonschema")});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        return QStringLiteral("python3-jsonschema is not installed (./test.sh installs it)");
    return {};
}

struct Checked {
    int status = -1;
    QString output;
};

Checked validate(const QStringList& files)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kPython, QStringList{kValidator, kShared} + files);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The pair after the inputs, typed as the command line types them.
GearPairState pairOf(const std::vector<std::pair<PairInput, std::string>>& inputs)
{
    RecordingReporter reporter;
    PairInputSession session(reporter);
    for (const auto& [input, text] : inputs)
        if (!session.apply(input, text))
            qFatal("refused: %s", text.c_str());
    return session.state();
}

}  // namespace

class PairFileSchemaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingMaterial();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY(m_folder.isValid());
    }

    // Every kind of pair and every way of building it, and pairs drawn at
    // random, validate.
    void writtenFilesValidate()
    {
        using K = PairInputKind;
        const std::vector<std::vector<std::pair<PairInput, std::string>>> cases = {
            {},
            {{field(Field::WheelTeeth), "-47"}},
            {{field(Field::WheelTeeth), "-25"}},
            {{field(Field::HelixAngle), "15"}, {of(K::Hand), "left"}, {ofGear(K::Chamfer, Gear::Pinion), "50"},
             {ofGear(K::Protuberance, Gear::Pinion), "0.05"}, {ofGear(K::Chamfer, Gear::Wheel), "60"}},
            {{field(Field::Backlash), "0.2"}, {of(K::Thinning), "pinion"}, {of(K::Technology), "reground"}},
            {{of(K::BacklashMethod), "extra-amc"}, {field(Field::Backlash), "0.2"}},
            {{of(K::BacklashMethod), "shift"}, {field(Field::Backlash), "0.2"}},
            {{field(Field::WheelTeeth), "-61"}, {field(Field::HelixAngle), "12"}, {of(K::CutterTeeth), "21"},
             {of(K::CutterFullRounding), "on"}, {of(K::BacklashMethod), "shift"}, {field(Field::Backlash), "0.1"}},
        };
        QStringList files;
        int n = 0;
        auto save = [&](const GearPairState& pair) {
            std::string why;
            const std::optional<RexsModel> model = pairModelToSave(pair, rexsDateNow(), why);
            QVERIFY2(model, why.c_str());
            const QString file = m_folder.filePath(QStringLiteral("pair%1.rexsj").arg(n++));
            QVERIFY(!writeRexsFile(file.toStdString(), *model));
            files << file;
        };
        for (const auto& inputs : cases)
            save(pairOf(inputs));
        Designs designs(30);
        for (int attempt = 0; attempt < 300 && n < 80; ++attempt) {
            const Typed t = designs.draw();
            if (const std::optional<GearPairState> pair = typedPair(t, designs.takeRoundedShare()))
                save(*pair);
        }
        const Checked checked = validate(files);
        QVERIFY2(checked.status == 0, qPrintable(checked.output));
    }

    // The check itself finds what the schema does not: a unit other than the
    // database's, a value type other than the database's, an attribute on a
    // component type that has none of that id, and a null.
    void brokenFilesAreFound()
    {
        const RexsModel model = *pairModelToSave(pairOf({}), rexsDateNow(), m_why);
        // The pinion's teeth, the stage's face width.
        const auto teeth = [](RexsModel& m) -> RexsAttribute& { return m.components[1].attributes[0]; };
        const auto width = [](RexsModel& m) -> RexsAttribute& { return m.components[0].attributes[0]; };
        RexsModel look = model;
        QCOMPARE(teeth(look).id, std::string("number_of_teeth"));
        QCOMPARE(width(look).id, std::string("common_face_width"));
        struct Case {
            const char* name;
            std::function<void(RexsModel&)> change;
            const char* problem;
        };
        const Case cases[] = {
            {"emptyUnit", [&](RexsModel& m) { teeth(m).unit = ""; }, "number_of_teeth: unit ''"},
            {"floatTeeth", [&](RexsModel& m) { teeth(m).value = RexsValue::ofNumber(25); }, "value type floating_point"},
            {"notMapped", [&](RexsModel& m) { width(m).id = "face_width"; }, "not an attribute of cylindrical_stage"},
            {"unknownId", [&](RexsModel& m) { width(m).id = "trovana_width"; }, "no such attribute"},
        };
        for (const Case& c : cases) {
            RexsModel broken = model;
            c.change(broken);
            const QString file = m_folder.filePath(QString::fromLatin1(c.name) + ".rexsj");
            QVERIFY(!writeRexsFile(file.toStdString(), broken));
            const Checked checked = validate({file});
            QVERIFY2(checked.status == 1, c.name);
            QVERIFY2(checked.output.contains(QString::fromLatin1(c.problem)), qPrintable(checked.output));
        }
        // A null, which Qt writes for a NaN and the schema lets pass.
        std::string text = rexsText(model, RexsForm::Json);
        const std::string number = "\"floating_point\": 40";
        QVERIFY(text.find(number) != std::string::npos);
        text.replace(text.find(number), number.size(), "\"floating_point\": null");
        const QString file = m_folder.filePath(QStringLiteral("null.rexsj"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
        out.close();
        const Checked checked = validate({file});
        QVERIFY2(checked.status == 1 && checked.output.contains(QStringLiteral("no number")), qPrintable(checked.output));
    }

private:
    QTemporaryDir m_folder;
    std::string m_why;
};

QTEST_GUILESS_MAIN(PairFileSchemaTest)
#include "pair_file_schema_test.moc"
