#include "app/firstpaint.h"
#include "model/devicefile.h"
#include "text/catalogue.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    dunex::reportFileSizeLimitAsError();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("dunex"));
    QApplication::setApplicationVersion(dunex::ProgramVersion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/app_icon.svg")));

    dunex::ui::WindowSet windows(QApplication::arguments());
    dunex::quitAfterFirstPaintIfAsked(windows.DunexBox.get());
    windows.DunexBox->show();
    return QApplication::exec();
}
