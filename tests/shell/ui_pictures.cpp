#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "data/Database.h"
#include "shell/ui/LoginFrm.h"
#include "shell/ui/OperatorsFrm.h"
#include "shell/ui/Pictures.h"
#include "shell/ui/main1Frm.h"
#include "support/UiTestMain.h"

using TWindowMaker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(TWindowMaker)

// The bundled pictures: present under the names the windows use, and of the sizes their
// places need (the banners fill a band of fixed height, the desktop icons are 48 x 48).
class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void bundled_data();
    void bundled();
    void bannerShownInsteadOfBand();
    void windowsShowTheirPictures_data();
    void windowsShowTheirPictures();
};

void PicturesTest::bundled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("height");
    QTest::newRow("banner") << "banner.png" << 1280 << 100;
    QTest::newRow("bottom") << "bottom.png" << 1 << 48;
    QTest::newRow("login banner") << "login-banner.png" << 300 << 72;
    QTest::newRow("operators banner") << "operators-banner.png" << 400 << 56;
    QTest::newRow("operator") << "icon-operator.png" << 32 << 32;
    QTest::newRow("icon others") << "icon-other.png" << 48 << 48;
    QTest::newRow("icon data") << "icon-data.png" << 48 << 48;
    QTest::newRow("icon business") << "icon-business.png" << 48 << 48;
    QTest::newRow("icon reports") << "icon-report.png" << 48 << 48;
}

void PicturesTest::bundled() {
    QFETCH(QString, name);
    QFETCH(int, minWidth);
    QFETCH(int, height);
    QLabel probe;
    ShowPictureOrBand(&probe, name, height);  // registers the bundled resources
    const QImage image(QStringLiteral(":/pictures/") + name);
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.height(), height);
    QVERIFY(image.width() >= minWidth);
    if (name.startsWith(QLatin1String("icon-"))) {
        QCOMPARE(image.width(), height);
        QVERIFY(image.hasAlphaChannel());  // the desktop's white shows round the tile
    }
}

void PicturesTest::bannerShownInsteadOfBand() {
    QLabel banner;
    ShowPictureOrBand(&banner, QStringLiteral("banner.png"), 100);
    QVERIFY(!banner.pixmap().isNull());
    QCOMPARE(banner.pixmap().height(), 100);
    QCOMPARE(banner.height(), 100);
}

// Each window's picture label shows its bundled picture whole, not the plain band that stands
// in for a missing one, and is as high as the picture.
void PicturesTest::windowsShowTheirPictures_data() {
    QTest::addColumn<TWindowMaker>("make");
    QTest::addColumn<QString>("label");
    QTest::newRow("main banner") << TWindowMaker([] { return new Tmain1Frm; }) << "imgBanner1";
    QTest::newRow("main bottom") << TWindowMaker([] { return new Tmain1Frm; }) << "imgBottom1";
    QTest::newRow("login") << TWindowMaker([] { return new TLoginFrm; }) << "imgBanner1";
    QTest::newRow("operators") << TWindowMaker([] { return new TOperatorsFrm; }) << "imgBanner1";
}

void PicturesTest::windowsShowTheirPictures() {
    QFETCH(TWindowMaker, make);
    QFETCH(QString, label);
    if (!AppDatabase().Connected())
        QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    const std::unique_ptr<QWidget> window(make());
    const auto* picture = window->findChild<QLabel*>(label);
    QVERIFY(picture);
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->height(), picture->pixmap().height());
}

LUMORA_UI_TEST_MAIN(PicturesTest)
#include "ui_pictures.moc"
