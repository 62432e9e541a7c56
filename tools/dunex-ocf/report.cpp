// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "editor.h"
#include "parameters.h"
#include "reading.h"

namespace dunex::ocf {

namespace {

bool endsIn(const QString &path, const char *suffix)
{
    // The test ignores case, so "REPORT.PDF" counts as a PDF and "-" counts as neither suffix.
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

class ReportCommand final : public Command
{
public:
    ReportCommand()
        : Command("report", "write the print window's report as HTML or PDF",
                  "Writes the report that the editor's print window shows: HTML when OUT ends in "
                  ".html\n(or is -), a one-page PDF with half-inch margins when it ends in .pdf.",
                  { { .name = "language",
                      .description = "The report's language by its code, own name or English "
                                     "name: en, english, de, deutsch, German, ... (default: the "
                                     "file's language).",
                      .value = "LANG" },
                    outputOption("OUT", true) },
                  { { "FILE", "A device file.", "file" } })
    {
    }

    // A PDF needs the fonts of a QGuiApplication.
    bool needsFonts(const QStringList &arguments) const override
    {
        // The raw arguments are scanned before they are parsed, and four forms are recognised: "-o
        // X", "--output X", "--output=X" and "-oX". For example, "--output=r.pdf" goes through
        // mid(9) and gives "r.pdf". A bare "-o" as the last argument gets an empty target from
        // value(i + 1). The first target ending in .pdf decides the answer.
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            QString target = arguments.at(i);
            if (target == QLatin1String("-o") || target == QLatin1String("--output"))
                target = arguments.value(i + 1);
            else if (target.startsWith(QLatin1String("--output=")))
                target = target.mid(9);
            else if (target.startsWith(QLatin1String("-o")))
                target = target.mid(2);
            else
                continue;
            if (endsIn(target, ".pdf"))
                return true;
        }
        return false;
    }

private:
    int run(const Invocation &call) const override
    {
        // The OUT check and the language check both come before the file is read, so misuse is
        // reported without opening FILE.
        const QString path = call.arguments().first();
        const QString target = call.value("output");
        if (target != QLatin1String("-") && !endsIn(target, ".html") && !endsIn(target, ".htm")
            && !endsIn(target, ".pdf"))
            return call.misuse(QStringLiteral("OUT must end in .html or .pdf, or be -"));
        // -1 keeps the language stored in the file. languageOf also returns -1 for an unknown
        // name, and that case is refused just below.
        int language = -1;
        if (call.isSet("language")) {
            language = languageOf(call.value("language"));
            if (language < 0)
                return call.misuse(
                        QStringLiteral("--language takes %1 (or the language's own or English "
                                       "name), not \"%2\"")
                                .arg(languageCodeList(), call.value("language")));
        }

        DeviceImage image;
        QString error;
        if (!readDevice(path, image, error))
            return fail(ExitBadFile, error);
        Editor editor;
        // The language override is applied after load, so it replaces the language the file
        // brought with it.
        editor.load(image, path);
        if (language >= 0)
            editor.setLanguage(language);
        const QString html = editor.reportHtml();

        // A PDF is made in memory and saved as every file is.
        const QString e = endsIn(target, ".pdf") ? writeReportPdf(html, target)
                                                 : writeOutput(target, html.toUtf8());
        // Both writers return an empty text on success and the message otherwise.
        if (!e.isEmpty())
            return fail(ExitBadFile, e);
        // The window shows the item it had selected for a code that no item names; the report
        // says so only here.
        out().flush();
        // The warnings go out after standard output is flushed, so when OUT is - they follow the
        // whole HTML instead of being mixed into it.
        for (const QString &line : editor.unnamedInReport(image))
            err() << Program << ": warning: " << line << Qt::endl;
        return ExitOk;
    }
};

} // namespace

const Command &reportCommand()
{
    // One instance, built on the first call and shared from then on.
    static const ReportCommand command;
    return command;
}

} // namespace dunex::ocf
