#include "ui/program_icon.h"

#include <QImage>
#include <QtTest>

using namespace trovana;

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    // The windows show the picture the desktop's menu shows.
    void isTheInstalledIcon()
    {
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        const QImage installed(QStringLiteral(TROVANA_SOURCE_DIR "/data/icons/trovana.png"));
        QCOMPARE(installed.size(), QSize(256, 256));
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        // Transparent pixels may differ in colour once drawn; compare them
        // as they are shown, premultiplied.
        const auto shown = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        QCOMPARE(shown(icon.pixmap(QSize(256, 256)).toImage()), shown(installed));
    }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
