// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// What the companion adds to the parameter table: how each parameter's codes read as values in
// the four languages.

#include "model/parameters.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace dunex::ocf {

// Every parameter in the order of the parameter set.
std::span<const Parameter> parameters();

// The parameter of a name, in any case; null when there is none.
const Parameter *findParameter(const QString &name);

// One value a parameter can take: its code and its texts. The first text is the English one as
// `show` prints it; the others are the texts of the other languages and spellings `set` accepts.
struct Choice
{
    quint8 code;
    QStringList texts;
};

// The values of a parameter in the order of its control's items (empty: any code, no list).
std::vector<Choice> choices(const Parameter &p);

// The English value text of a code, "unknown code N" when no value has it.
QString valueText(const Parameter &p, quint8 code);

// The same, or nothing when no value has the code.
std::optional<QString> knownValueText(const Parameter &p, quint8 code);

// A change of a parameter as diff and set print it: "Brightness: 160 bright -> 40 dark".
QString changeText(const Parameter &p, quint8 before, quint8 after);

// The language of a code, own name or English name ("en", "deutsch", "German", in any case), -1
// for none; and every code, for a message ("en, de, fr or es") or a list.
int languageOf(const QString &name);
QString languageCodeList(const QString &separator = QStringLiteral(", "),
                         const QString &lastSeparator = QStringLiteral(" or "));

// A value for JSON: its text, or null for a code that no value has (the code stands beside it).
QJsonValue jsonValue(const Parameter &p, quint8 code);

// A VALUE of NAME=VALUE read for a parameter.
struct Value
{
    quint8 code = 0;
    QString error; // set: the value is refused, and why
};

// A number is a code (a listed one first, then a value text that is a number, then any code
// 0..255 when raw); anything else is a value text of any language, in any case.
Value parseValue(const Parameter &p, const QString &value, bool raw);

} // namespace dunex::ocf
