// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// Running the command-line programs as separate processes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dunex::test {

struct Result
{
    int exitCode = -1; // -1: did not end normally within 30 s
    QString out;
    QString err;
    QByteArray rawOut;
};

inline Result runProgram(const QString &program, const QStringList &args,
                         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                         const QByteArray &input = {}, const QString &folder = {})
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder); // empty: the test's own
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    Result result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.rawOut = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.rawOut);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

inline Result runTool(const QStringList &args)
{
    return runProgram(QStringLiteral(DUNEX_OCF_PATH), args);
}

// The bytes with one of them replaced (also outside the parameters, e.g. the header).
inline QByteArray withByte(QByteArray data, int offset, quint8 value)
{
    data[offset] = char(value);
    return data;
}

} // namespace dunex::test
