// The pair files the program writes against the REXS material in
// ../shared/rexs: the JSON schema, and for every attribute the component
// type, unit, value type and range of the attribute database
// (tests/pair/rexs_validate.py); the file's results are the geometry
// report's, on the components the report names, and the list of result
// attributes the writer knows is the database's. Skipped, with the reason,
// where that material or Debian's python3-jsonschema is absent.

#include "forms/pair_file.h"
#include "pair/geometry_report.h"
#include "pair/pair_of_design.h"
#include "pair/pair_rexs_results.h"
#include "picture/rexs_file.h"
#include "support/recording_reporter.h"
#include "support/rexs_places.h"
#include "support/typed_pairs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <map>
#include <set>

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


// An attribute of the database: its unit and value type by name, its range.
struct DatabaseAttribute {
    QString unit;
    QString type;
    std::optional<double> min;
    bool minIncluded = false;
    std::optional<double> max;
    bool maxIncluded = false;

    bool holds(double v) const
    {
        return !(min && (minIncluded ? v < *min : v <= *min)) && !(max && (maxIncluded ? v > *max : v >= *max));
    }
};

// The attribute database, read with Qt's own XML reader.
struct Database {
    std::map<QString, DatabaseAttribute> attributes;
    std::set<std::pair<QString, QString>> mapped;  // component type, attribute id

    const DatabaseAttribute* find(const std::string& id) const
    {
        const auto at = attributes.find(QString::fromStdString(id));
        return at == attributes.end() ? nullptr : &at->second;
    }
};

Database readDatabase()
{
    QFile file(kShared + "/rexs_model_1.4_en.xml");
    Database db;
    if (!file.open(QIODevice::ReadOnly))
        return db;
    QXmlStreamReader xml(&file);
    std::map<QString, QString> units, types;
    struct Raw {
        QString id, unit, type;
        QXmlStreamAttributes all;
    };
    std::vector<Raw> raw;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QStringLiteral("unit"))
            units[a.value(QStringLiteral("id")).toString()] = a.value(QStringLiteral("name")).toString();
        else if (xml.name() == QStringLiteral("valueType"))
            types[a.value(QStringLiteral("id")).toString()] = a.value(QStringLiteral("name")).toString();
        else if (xml.name() == QStringLiteral("attribute"))
            raw.push_back({a.value(QStringLiteral("attributeId")).toString(), a.value(QStringLiteral("unit")).toString(),
                           a.value(QStringLiteral("valueType")).toString(), a});
        else if (xml.name() == QStringLiteral("componentAttributeMapping"))
            db.mapped.insert({a.value(QStringLiteral("componentId")).toString(),
                              a.value(QStringLiteral("attributeId")).toString()});
    }
    for (const Raw& r : raw) {
        DatabaseAttribute d{units[r.unit], types[r.type], {}, false, {}, false};
        const auto end = [&](const char* name) -> std::optional<double> {
            if (!r.all.hasAttribute(QLatin1String(name)))
                return std::nullopt;
            return r.all.value(QLatin1String(name)).toDouble();
        };
        d.min = end("rangeMin");
        d.max = end("rangeMax");
        d.minIncluded = r.all.value(QStringLiteral("rangeMinIntervalOpen")) == QStringLiteral("false");
        d.maxIncluded = r.all.value(QStringLiteral("rangeMaxIntervalOpen")) == QStringLiteral("false");
        db.attributes[r.id] = d;
    }
    return db;
}

// Helix angles are signed by the hand in the file and given as sizes in
// the report.
bool signedByHand(const std::string& id)
{
    return id == "helix_angle_reference_diameter" || id == "helix_angle_base_circle";
}

// The same number: exactly for results, which the file takes from the
// report; within rounding for inputs, which the report forms from radians.
bool same(double file, double report, QuantityOrigin origin)
{
    if (origin == QuantityOrigin::Result)
        return file == report;
    return std::abs(file - report) <= 1e-12 * std::max(1.0, std::abs(report));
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
        m_database = readDatabase();
        QVERIFY(m_database.attributes.size() > 1000 && !m_database.mapped.empty());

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
            // More pinion teeth than wheel teeth; a pointed pinion tip.
            {{field(Field::PinionTeeth), "53"}, {field(Field::WheelTeeth), "31"}},
            {{field(Field::PinionTeeth), "12"}, {field(Field::PinionShift), "0.9"}},
        };
        for (const auto& inputs : cases)
            m_pairs.push_back(pairOf(inputs));
        Designs designs(30);
        for (int attempt = 0; attempt < 300 && m_pairs.size() < 80; ++attempt) {
            const Typed t = designs.draw();
            if (const std::optional<GearPairState> pair = typedPair(t, designs.takeRoundedShare()))
                m_pairs.push_back(*pair);
        }
    }

    // Every kind of pair and every way of building it, and pairs drawn at
    // random, validate.
    void writtenFilesValidate()
    {
        QStringList files;
        for (std::size_t n = 0; n < m_pairs.size(); ++n) {
            std::string why;
            const std::optional<RexsModel> model = pairModelToSave(m_pairs[n], rexsDateNow(), why);
            QVERIFY2(model, why.c_str());
            const QString file = m_folder.filePath(QStringLiteral("pair%1.rexsj").arg(n));
            QVERIFY(!writeRexsFile(file.toStdString(), *model));
            files << file;
        }
        const Checked checked = validate(files);
        QVERIFY2(checked.status == 0, qPrintable(checked.output));
    }

    // The writer's list of result attributes is the database's: each id
    // with its unit, value type and range.
    void resultAttributesAreTheDatabases()
    {
        for (const RexsResultAttribute& a : rexsResultAttributes()) {
            const DatabaseAttribute* d = m_database.find(a.id);
            QVERIFY2(d, a.id);
            QVERIFY2(d->unit == QLatin1String(a.unit), a.id);
            QVERIFY2(d->type == QLatin1String(rexsValueKey(a.type)), a.id);
            QVERIFY2(d->min == a.range.min && d->max == a.range.max, a.id);
            QVERIFY2((!d->min || d->minIncluded == a.range.minIncluded) && (!d->max || d->maxIncluded == a.range.maxIncluded),
                     a.id);
        }
    }

    // Every quantity of the report whose id is the database's stands in the
    // file on each component the report places it, with the report's value:
    // a result wherever the database's range holds it (under an id of the
    // program's own when it is an inspection dimension off the active
    // flank), an input as the design gives it. The report has no result the
    // writer does not know.
    void fileCarriesTheReportsQuantities()
    {
        int results = 0, outside = 0, offFlank = 0;
        for (std::size_t n = 0; n < m_pairs.size(); ++n) {
            GearPairState pair = m_pairs[n];
            std::string why;
            const std::optional<RexsModel> model = pairModelToSave(pair, rexsDateNow(), why);
            QVERIFY2(model, why.c_str());
            RecordingReporter quiet;
            completeResultsForFile(pair.design, pair.results, quiet);
            const GeometryReport report = buildGeometryReport(pair.design, pair.results);
            QVERIFY(!report.sections.empty());
            for (const ReportSection& section : report.sections)
                for (const ReportQuantity& q : section.quantities) {
                    if (q.id.rfind("custom_", 0) == 0 || q.kind == QuantityKind::Enumeration)
                        continue;
                    const std::string where = "pair " + std::to_string(n) + " " + section.title + " " + q.id;
                    const DatabaseAttribute* d = m_database.find(q.id);
                    QVERIFY2(d, where.c_str());
                    QVERIFY2(d->unit == QString::fromStdString(q.unit), where.c_str());
                    const bool result = q.origin == QuantityOrigin::Result;
                    QVERIFY2(!result || rexsResultAttribute(q.id), where.c_str());
                    const std::vector<Gear> gears = q.place.component == ReportComponent::Stage || q.place.gear
                        ? std::vector<Gear>{q.place.gear.value_or(Gear::Pinion)}
                        : std::vector<Gear>{Gear::Pinion, Gear::Wheel};
                    for (Gear g : gears) {
                        const std::vector<const RexsComponent*> components = componentsAt(*model, q.place.component, g);
                        QVERIFY2(!components.empty(), (where + ": no component for it").c_str());
                        for (const RexsComponent* c : components) {
                            QVERIFY2(m_database.mapped.count({QString::fromStdString(c->type), QString::fromStdString(q.id)}),
                                     (where + " on " + c->type).c_str());
                            const std::optional<double> value = numberOf(c->attribute(q.id));
                            const std::string at = where + " on " + c->label();
                            if (!result && d->type == QStringLiteral("integer") && q.value != std::round(q.value)) {
                                // A teeth number that is not whole: the nearest whole one for
                                // other programs, the exact one under the program's own id.
                                QVERIFY2(value && *value == std::round(q.value), at.c_str());
                                QVERIFY2(numberOf(c->attribute("custom_trovana_" + q.id)) == q.value, at.c_str());
                                continue;
                            }
                            if (!result) {
                                if (value)
                                    QVERIFY2(same(signedByHand(q.id) ? std::abs(*value) : *value, q.value, q.origin),
                                             (at + ": " + std::to_string(*value)).c_str());
                                continue;
                            }
                            const double expected = q.value;
                            // The helix angles' range (-90, 90) holds a size and its sign alike.
                            if (!d->holds(expected)) {
                                QVERIFY2(!value, (at + ": written outside the database's range").c_str());
                                ++outside;
                                continue;
                            }
                            if (q.outsideActiveFlank) {
                                QVERIFY2(!value, (at + ": written under its id off the active flank").c_str());
                                const std::optional<double> own =
                                    numberOf(c->attribute("custom_trovana_" + q.id + "_outside_active_flank"));
                                QVERIFY2(own && *own == expected, at.c_str());
                                ++offFlank;
                                continue;
                            }
                            QVERIFY2(value, (at + ": missing").c_str());
                            QVERIFY2(same(signedByHand(q.id) ? std::abs(*value) : *value, expected, q.origin),
                                     (at + ": " + std::to_string(*value)).c_str());
                            ++results;
                        }
                    }
                }
        }
        // The pairs met results of each kind.
        QVERIFY(results > 0 && outside > 0 && offFlank > 0);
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
            {"outsideRange", [&](RexsModel& m) { teeth(m).value = RexsValue::ofInteger(0); },
             "number_of_teeth: 0 outside the database's range (0, inf)"},
            {"twice", [&](RexsModel& m) { m.components[0].attributes.push_back(width(m)); },
             "common_face_width: written twice"},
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
    Database m_database;
    std::vector<GearPairState> m_pairs;
};

QTEST_GUILESS_MAIN(PairFileSchemaTest)
#include "pair_file_schema_test.moc"
