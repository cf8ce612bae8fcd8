// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "atspi_front.h"
#include "desktop_session.h"
#include "display_opening.h"
#include "main_window.h"
#include "message_box_accessible.h"
#include "toolkit_texts.h"
#include "window_accessibility.h"
#include "window_accessible.h"
#include "window_faces.h"
#include "window_font.h"

#include <QAccessible>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace tamrelo::ui {

void setUpApplication()
{
    QAccessible::removeFactory(windowAccessible);
    QAccessible::installFactory(windowAccessible);
    QAccessible::removeFactory(messageBoxAccessible);
    QAccessible::installFactory(messageBoxAccessible);
    QCoreApplication::setApplicationName(QStringLiteral("tamrelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("bg.tamrelo.Tamrelo"));
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    // Menus and message boxes are windows of their own: they take the
    // application's font, not the main window's.
    QApplication::setFont(windowFont());
    static ToolkitTexts toolkitTexts;
    QCoreApplication::removeTranslator(&toolkitTexts);
    QCoreApplication::installTranslator(&toolkitTexts);
    guardAccessibilityBus();
}

Program::Program(int argc, char *argv[])
    // The program takes no arguments, and none of Qt's options either
    // (-stylesheet FILE, -reverse, -qwindowtitle, -platform…): Qt gets the
    // program's name alone. Qt's environment variables still apply.
    : m_qtArgc(argc > 0 ? 1 : 0), m_qtArgv{argc > 0 ? argv[0] : nullptr, nullptr}
{
    choosePlatformForSession();
    serveLateScreenReaders();
    serveWithoutStatusReads();
    useUtf8CharacterType();
    keepGtkBridgeOff();
    // Whatever the outcome the program goes on: at worst Qt lists every face
    // (the tamrelo.platform log says which).
    (void)restrictFontsToWindowFaces(windowFontFamily());
    {
        const DisplayOpening opening;
        m_app = std::make_unique<QApplication>(m_qtArgc, m_qtArgv);
    }
    endWhenDisplayGoes();
    setUpApplication();

    m_window = std::make_unique<MainWindow>();
    attachAccessibility(*m_window);
    m_window->load();
    m_window->show();
    keepWindowOnScreen(*m_window);
    followScaleChanges(*m_window);
}

// The window, declared after the application, goes before it.
Program::~Program() = default;

int Program::exec()
{
    return QApplication::exec();
}

} // namespace tamrelo::ui
