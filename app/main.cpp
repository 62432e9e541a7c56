#include "app/firstpaint.h"
#include "model/devicefile.h"
#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace {

// The last line of defence: nothing thrown inside a handler crosses the event loop.
class DunexApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const dunex::ui::IoError &e) {
            dunex::ui::Dialogs::reportError(activeWindow(), e.message());
        } catch (const std::exception &e) {
            dunex::ui::Dialogs::reportError(activeWindow(), QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    dunex::reportFileSizeLimitAsError();
    DunexApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("dunex"));
    QApplication::setApplicationVersion(dunex::ProgramVersion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/app_icon.svg")));

    dunex::ui::WindowSet windows(QApplication::arguments());
    dunex::quitAfterFirstPaintIfAsked(windows.DunexBox.get());
    windows.DunexBox->show();
    return QApplication::exec();
}
