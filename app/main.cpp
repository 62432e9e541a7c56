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

// Start-up measurement (bench/run.sh): with DUNEX_QUIT_AFTER_FIRST_PAINT=1 the program ends
// at the first paint of the main window, so a timer around the process sees the time to the
// first picture on screen.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QCoreApplication::exit(0);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    DunexApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("dunex"));
    QApplication::setApplicationVersion(dunex::ProgramVersion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/app_icon.svg")));

    dunex::ui::WindowSet windows(QApplication::arguments());
    if (qEnvironmentVariableIntValue("DUNEX_QUIT_AFTER_FIRST_PAINT") == 1)
        windows.DunexBox->installEventFilter(new QuitAfterFirstPaint(&app));
    windows.DunexBox->show();
    return QApplication::exec();
}
