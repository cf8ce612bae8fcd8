#include "application.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace tamrelo::ui {

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tamrelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("bg.tamrelo.Tamrelo"));
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
}

} // namespace tamrelo::ui
