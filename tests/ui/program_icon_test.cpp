#include "ui/program_icon.h"

#include <QImage>
#include <QtTest>

using namespace trovana;

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    // The windows show the pictures the desktop's menu shows, at each size
    // the build renders from the SVG.
    void isTheInstalledIconAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dpx", size) << size;
    }
    void isTheInstalledIconAtEverySize()
    {
        QFETCH(int, size);
        const QIcon icon = programIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage installed(QStringLiteral(TROVANA_ICON_DIR "/%1x%1/apps/trovana.png").arg(size));
        QCOMPARE(installed.size(), QSize(size, size));
        // Transparent pixels may differ in colour once drawn; compare them
        // as they are shown, premultiplied.
        const auto shown = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        QCOMPARE(shown(icon.pixmap(QSize(size, size)).toImage()), shown(installed));
        // A gear pair on a transparent ground: the corners are clear, the
        // middle is drawn.
        QCOMPARE(qAlpha(installed.pixel(0, 0)), 0);
        QVERIFY(qAlpha(installed.pixel(size / 2, size / 2)) > 0);
    }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
