// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): every
// control keeps its place and size in the window's own units and covers exactly
// twice as many device pixels each way, text is drawn at the device's resolution,
// no caption is cut off, and the window keeps its 32 × 32 icon.

#include "application.h"
#include "fatal_error.h"
#include "main_window.h"
#include "window_accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <optional>

using tamrelo::ui::MainWindow;

namespace {

constexpr qreal ratio = 2.0;
const QColor windowBackground(192, 192, 255);

// The controls at 96 dpi, in the window's units: left, top, width, height.
struct Expected
{
    const char *name;
    QRect rect;
    std::optional<QColor> background; // none: the toolkit's own
};

const Expected controls[] = {
    {"Label1", {64, 0, 329, 25}, QColor(255, 192, 128)},
    {"Option1(1)", {64, 32, 137, 19}, QColor(128, 255, 128)},
    {"Option1(2)", {64, 56, 137, 19}, QColor(128, 255, 128)},
    {"Option1(3)", {64, 80, 137, 19}, QColor(128, 255, 128)},
    {"Option1(0)", {64, 104, 137, 19}, QColor(128, 255, 128)},
    {"Option1(5)", {64, 128, 137, 19}, QColor(128, 255, 128)},
    {"Option1(4)", {64, 152, 137, 19}, QColor(128, 255, 128)},
    {"List1(0)", {216, 32, 161, 137}, std::nullopt},
    {"Command1(1)", {64, 184, 121, 25}, QColor(0, 192, 0)},
    {"Command1(0)", {248, 184, 121, 25}, QColor(255, 0, 0)},
    {"Text1(0)", {8, 216, 449, 121}, std::nullopt},
};

QRect inDevicePixels(const QRect &rect)
{
    return {rect.x() * 2, rect.y() * 2, rect.width() * 2, rect.height() * 2};
}

} // namespace

class HighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowIsShownAtTwiceTheDevicePixels();
    void controlKeepsItsPlaceAndDoublesInDevicePixels_data();
    void controlKeepsItsPlaceAndDoublesInDevicePixels();
    void textIsDrawnAtTheDevicesResolution_data();
    void textIsDrawnAtTheDevicesResolution();
    void captionFitsItsControl_data();
    void captionFitsItsControl();
    void everySynonymFitsTheListWidth();
    void windowKeepsItsThirtyTwoPixelIcon();

private:
    QWidget *control(const QString &name) const
    {
        return m_window->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<MainWindow> m_window;
    QImage m_shot; // the whole window, in device pixels
    QStringList m_fatalErrors;
};

void HighDpiTest::initTestCase()
{
    tamrelo::ui::setUpApplication();
    m_window = std::make_unique<MainWindow>([this](const tamrelo::FatalError &error) {
        m_fatalErrors << QString::fromUtf8(error.what());
    });
    tamrelo::ui::attachAccessibility(*m_window);
    m_window->load();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_shot = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QByteArray path = qgetenv("TAMRELO_HIGH_DPI_SHOT"); !path.isEmpty())
        m_shot.save(QString::fromLocal8Bit(path));
}

void HighDpiTest::cleanupTestCase()
{
    m_window.reset();
    QCOMPARE(m_fatalErrors, QStringList());
}

void HighDpiTest::windowIsShownAtTwiceTheDevicePixels()
{
    // Without the scale factor the rest of this suite would prove nothing.
    QCOMPARE(m_window->devicePixelRatio(), ratio);
    QCOMPARE(m_window->size(), QSize(461, 345));
    QCOMPARE(m_shot.size(), QSize(922, 690));
}

void HighDpiTest::controlKeepsItsPlaceAndDoublesInDevicePixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QColor>("background");
    for (const Expected &expected : controls)
        QTest::addRow("%s", expected.name)
            << QString::fromLatin1(expected.name) << expected.rect
            << expected.background.has_value() << expected.background.value_or(QColor());
}

// The control covers twice its size in device pixels, and the window shows
// exactly that picture of it at twice its place: a control one device pixel off,
// or painted smaller or larger, differs. A filled control's corners have its
// colour; just outside each edge the window background shows.
void HighDpiTest::controlKeepsItsPlaceAndDoublesInDevicePixels()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, filled);
    QFETCH(QColor, background);

    QWidget *widget = control(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), rect);

    // The control drawn on its own, and the window drawn at the same moment.
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shot = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect device = inDevicePixels(rect);
    QCOMPARE(own.size(), device.size());
    QVERIFY2(shot.copy(device) == own, "the window shows the control elsewhere, or cut");
    if (filled) {
        for (const QPoint &corner :
             {device.topLeft(), device.topRight(), device.bottomLeft(), device.bottomRight()})
            QCOMPARE(shot.pixelColor(corner), background);
    }
    const QPoint outside[] = {
        {device.left() - 1, device.center().y()},
        {device.right() + 1, device.center().y()},
        {device.center().x(), device.top() - 1},
        {device.center().x(), device.bottom() + 1},
    };
    for (const QPoint &point : outside) {
        if (!shot.rect().contains(point))
            continue; // the heading touches the top edge of the window
        QCOMPARE(shot.pixelColor(point), windowBackground);
    }
}

void HighDpiTest::textIsDrawnAtTheDevicesResolution_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Label1", "Option1(1)", "Option1(4)", "Command1(1)", "Command1(0)",
                             "List1(0)", "Text1(0)"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

// A control painted at one pixel per unit and blown up would show only uniform
// 2 × 2 blocks. Drawn at the device's resolution, the edges of its letters fall
// between device pixels, so many blocks are mixed.
void HighDpiTest::textIsDrawnAtTheDevicesResolution()
{
    QFETCH(QString, name);
    const QRect device = inDevicePixels(control(name)->geometry());
    int blocks = 0;
    int mixed = 0;
    for (int y = device.top(); y + 1 <= device.bottom(); y += 2) {
        for (int x = device.left(); x + 1 <= device.right(); x += 2) {
            const QRgb a = m_shot.pixel(x, y);
            ++blocks;
            if (m_shot.pixel(x + 1, y) != a || m_shot.pixel(x, y + 1) != a ||
                m_shot.pixel(x + 1, y + 1) != a)
                ++mixed;
        }
    }
    QVERIFY2(mixed >= 40,
             qPrintable(QStringLiteral("%1 of %2 blocks mixed").arg(mixed).arg(blocks)));
}

void HighDpiTest::captionFitsItsControl_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Label1", "Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)",
                             "Option1(4)", "Option1(5)", "Command1(0)", "Command1(1)"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

// The room the style gives the caption inside the control holds the whole text,
// at the metrics of the font as drawn at this ratio.
void HighDpiTest::captionFitsItsControl()
{
    QFETCH(QString, name);
    QWidget *widget = control(name);
    QVERIFY(widget);
    const QFontMetrics metrics = widget->fontMetrics();
    QString text;
    QRect room;
    if (const auto *label = qobject_cast<QLabel *>(widget)) {
        text = label->text();
        room = label->contentsRect();
    } else if (const auto *button = qobject_cast<QAbstractButton *>(widget)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const bool radio = qobject_cast<const QRadioButton *>(button) != nullptr;
        room = widget->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_PushButtonContents,
                                               &option, button);
    }
    QVERIFY(!text.isEmpty());
    const QRect needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    QVERIFY2(room.contains(needed),
             qPrintable(QStringLiteral("'%1' needs %2×%3 at %4,%5, has %6×%7 at %8,%9")
                            .arg(text)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(needed.x())
                            .arg(needed.y())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(room.x())
                            .arg(room.y())));
}

void HighDpiTest::everySynonymFitsTheListWidth()
{
    auto *list = qobject_cast<QListWidget *>(control("List1(0)"));
    QVERIFY(list);
    QCOMPARE(list->count(), 50);
    const QFontMetrics metrics = list->fontMetrics();
    // The item view leaves a focus-frame margin on each side of the text.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room = list->viewport()->width() - 2 * margin;
    for (int row = 0; row < list->count(); ++row) {
        const QString synonym = list->item(row)->text();
        QVERIFY2(metrics.horizontalAdvance(synonym) <= room,
                 qPrintable(QStringLiteral("'%1' needs %2, has %3")
                                .arg(synonym)
                                .arg(metrics.horizontalAdvance(synonym))
                                .arg(room)));
    }
}

void HighDpiTest::windowKeepsItsThirtyTwoPixelIcon()
{
    const QIcon icon = m_window->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
