// The reference program of the start-up and memory figures: a bare Qt Widgets application that
// shows one empty 680 x 420 window. Like the editor, with DUNEX_QUIT_AFTER_FIRST_PAINT=1 it ends
// at the window's first paint.
#include <QApplication>
#include <QWidget>

namespace {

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
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(680, 420);
    if (qEnvironmentVariableIntValue("DUNEX_QUIT_AFTER_FIRST_PAINT") == 1)
        window.installEventFilter(new QuitAfterFirstPaint(&app));
    window.show();
    return QApplication::exec();
}
