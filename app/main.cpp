// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "app/commandline.h"
#include "app/firstpaint.h"
#include "app/testscript.h"
#include "model/devicefile.h"
#include "model/safefile.h"
#include "text/catalogue.h"
#include "ui/common/picture.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    dunex::guardStandardStreams();
    dunex::reportFileSizeLimitAsError();
    if (argc > 0)
        argv[0] = const_cast<char *>("dunex"); // the usage line names the program, not its path
    QApplication::setApplicationName(QStringLiteral("dunex"));
    QApplication::setApplicationVersion(dunex::ProgramVersion());
    const QString program = QApplication::applicationName();
    if (const std::optional<int> status = dunex::answerHelpOrVersion(argc, argv))
        return dunex::finishStandardOutput(program, *status);

    dunex::watchForUnreachableDisplay(true);
    QApplication app(argc, argv);
    dunex::watchForUnreachableDisplay(false);
    // What is left after the application object took out its own options.
    const dunex::EditorArguments arguments =
            dunex::parseEditorArguments(dunex::argumentList(argc, argv));
    if (arguments.exitStatus)
        return dunex::finishStandardOutput(program, *arguments.exitStatus);
    QApplication::setWindowIcon(dunex::ui::pictureIcon(QStringLiteral(":/img/app_icon.svg")));

    QStringList startup{ QApplication::applicationName() };
    if (!arguments.file.isEmpty())
        startup << arguments.file;
    dunex::ui::WindowSet windows(startup);
    windows.DunexBox->setRecoverAtStart(arguments.recover);
    if (!arguments.compare.isEmpty())
        windows.DunexBox->setStartupCompare(arguments.compare);
    dunex::quitAfterFirstPaintIfAsked(windows.DunexBox.get());
    dunex::runTestScriptIfAsked(windows.DunexBox.get());
    windows.DunexBox->show();
    // The benchmark's hook prints on standard output; a failed write is reported like any other.
    return dunex::finishStandardOutput(program, QApplication::exec());
}
