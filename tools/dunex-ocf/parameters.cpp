// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "parameters.h"

#include <QRegularExpression>

#include <bit>

namespace dunex::ocf {

namespace {

QString unknownCode(quint8 code)
{
    return QStringLiteral("unknown code %1").arg(code);
}

// Texts of list item `item` in every language, the English one first, each once.
QStringList itemTexts(List list, int item, const char *unit)
{
    QStringList texts;
    for (int language = 0; language < LanguageCount; ++language) {
        const QString t = listItem(list, language, item).simplified();
        const QString shown = unit ? t + QLatin1Char(' ') + QLatin1String(unit) : t;
        if (!texts.contains(shown))
            texts << shown;
        if (unit && !texts.contains(t))
            texts << t;
    }
    return texts;
}

QStringList yesNoTexts(bool yes)
{
    QStringList texts;
    for (int language = 0; language < LanguageCount; ++language) {
        const QString t = text(yes ? TxtYes : TxtNo, language).simplified();
        if (!texts.contains(t))
            texts << t;
    }
    // The usual spellings of a switch as well.
    texts << (yes ? QStringList{ QStringLiteral("yes"), QStringLiteral("on"),
                                 QStringLiteral("true"), QStringLiteral("1") }
                  : QStringList{ QStringLiteral("no"), QStringLiteral("off"),
                                 QStringLiteral("false"), QStringLiteral("0") });
    return texts;
}

// How a text compares: spaces collapsed, case folded.
QString key(const QString &text)
{
    return text.simplified().toCaseFolded();
}

QString choiceList(const std::vector<Choice> &all)
{
    QStringList items;
    for (const Choice &c : all)
        items << QStringLiteral("%1 (%2)").arg(c.texts.first()).arg(c.code);
    return items.join(QStringLiteral(", "));
}

} // namespace

std::span<const Parameter> parameters()
{
    return Parameters;
}

const Parameter *findParameter(const QString &name)
{
    for (const Parameter &p : Parameters) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

std::vector<Choice> choices(const Parameter &p)
{
    std::vector<Choice> all;
    if (p.onCode) {
        all.push_back({ 0, yesNoTexts(false) });
        all.push_back({ p.onCode, yesNoTexts(true) });
    } else if (!p.names.empty()) {
        for (std::size_t i = 0; i < p.names.size(); ++i)
            all.push_back({ quint8(i), { QString::fromLatin1(p.names[i]) } });
        // A language also by its two-letter code and by its own name, as its flag calls it.
        if (p.member == &ParameterSet::Language) {
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i].texts << QString::fromUtf8(Languages[i].code)
                             << QString::fromUtf8(Languages[i].ownName)
                             << QString::fromUtf8(Languages[i].englishName);
        }
    } else if (!p.items.empty()) {
        // "19  Audio Pre-Amp": the address, then the item, then the device alone.
        for (std::size_t i = 0; i < p.items.size(); ++i) {
            const QString item = QString::fromUtf8(p.items[i]).simplified();
            QStringList texts{ QString::number(i), item };
            const QString device = item.section(QLatin1Char(' '), 1);
            if (!device.isEmpty())
                texts << device;
            all.push_back({ quint8(i), texts });
        }
    } else if (p.values == ListNone) {
        for (int i = 0; i < p.valueCount; ++i)
            all.push_back({ quint8(i), { QString::number(i) } });
    } else {
        for (int i = 0; i < valueCount(p); ++i) {
            const quint8 code = p.codes.empty() ? quint8(i) : p.codes[std::size_t(i)];
            all.push_back({ code, itemTexts(p.values, i, p.unit) });
        }
    }
    return all;
}

QString valueText(const Parameter &p, quint8 code)
{
    return knownValueText(p, code).value_or(unknownCode(code));
}

std::optional<QString> knownValueText(const Parameter &p, quint8 code)
{
    for (const Choice &c : choices(p)) {
        if (c.code == code)
            return c.texts.first();
    }
    if (p.values == ListNone && p.names.empty() && p.items.empty() && !p.onCode
        && p.valueCount == 0)
        return QString::number(code); // any byte
    // A switch of several bits that are only partly set names the bits.
    if (p.onCode && std::popcount(p.mask) > 1 && (code & ~p.mask) == 0) {
        QStringList bits;
        for (int bit = 0; bit < 8; ++bit) {
            if (code & (1 << bit))
                bits << QString::number(bit);
        }
        return QStringLiteral("partial (bits %1)").arg(bits.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

QString changeText(const Parameter &p, quint8 before, quint8 after)
{
    return QLatin1String(p.name) + QStringLiteral(": ") + QString::number(before) + QLatin1Char(' ')
            + valueText(p, before) + QStringLiteral(" -> ") + QString::number(after)
            + QLatin1Char(' ') + valueText(p, after);
}

int languageOf(const QString &name)
{
    const QString wanted = name.simplified();
    for (int i = 0; i < LanguageCount; ++i) {
        for (const char *known :
             { Languages[i].code, Languages[i].ownName, Languages[i].englishName }) {
            if (wanted.compare(QString::fromUtf8(known), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

QString languageCodeList(const QString &separator, const QString &lastSeparator)
{
    QStringList codes;
    for (const LanguageRow &language : Languages)
        codes << QLatin1String(language.code);
    const QString last = codes.takeLast();
    return codes.join(separator) + lastSeparator + last;
}

QJsonValue jsonValue(const Parameter &p, quint8 code)
{
    const std::optional<QString> text = knownValueText(p, code);
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// The number and unit of a value text such as "2.5 sek", " 8 Ohm" or "20"; nothing for a text
// that is not a number.
std::optional<std::pair<double, QString>> numberWithUnit(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(-?[0-9]+(?:[.,][0-9]+)?) ?([^0-9 ]*)$"));
    const QRegularExpressionMatch m = form.match(text.simplified());
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{ m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                      m.captured(2) };
}

Value parseValue(const Parameter &p, const QString &value, bool raw)
{
    const std::vector<Choice> all = choices(p);
    const QString name = QString::fromLatin1(p.name);
    const auto refuse = [&](const QString &why) {
        Value v;
        v.error = why;
        return v;
    };
    const auto takes = [&]() {
        return all.empty()
                ? QStringLiteral("%1 has no list of values; give a code 0..255 with --raw")
                          .arg(name)
                : QStringLiteral("%1 takes %2").arg(name, choiceList(all));
    };

    const QString wanted = key(value);
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    const bool code = digits.match(wanted).hasMatch();
    // With --raw a whole number is a code: a listed one goes through its control.
    if (raw && code) {
        bool ok = false;
        const int number = wanted.toInt(&ok);
        if (!ok || number < 0 || number > 255)
            return refuse(QStringLiteral("code out of range (0..255)"));
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].code == number)
                return { quint8(number), {} };
        }
        return { quint8(number), {} };
    }

    std::optional<int> found;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const QString &t : all[i].texts) {
            if (key(t) != wanted)
                continue;
            if (found && all[std::size_t(*found)].code != all[i].code)
                return refuse(QStringLiteral("\"%1\" names more than one value; give the code")
                                      .arg(value));
            found = int(i);
        }
    }
    if (found)
        return { all[std::size_t(*found)].code, {} };

    // A number is a value in the parameter's unit, with a decimal point or comma: with its unit
    // it names the value of that number and unit; bare, when all values are numbers in one unit.
    if (const auto number = numberWithUnit(wanted)) {
        std::optional<QString> unit;
        bool oneUnit = !all.empty();
        std::optional<int> match;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto v = numberWithUnit(all[i].texts.first());
            oneUnit = oneUnit && v && (!unit || *unit == v->second);
            if (v)
                unit = v->second;
            if (v && qFuzzyCompare(1 + v->first, 1 + number->first)
                && (number->second.isEmpty() || number->second == key(v->second)))
                match = int(i);
        }
        if (match && (oneUnit || !number->second.isEmpty()))
            return { all[std::size_t(*match)].code, {} };
        // The hint about --raw once: a parameter without a list names it already.
        return refuse(
                all.empty()
                        ? QStringLiteral("no such value; %1").arg(takes())
                        : QStringLiteral("no such value; %1 (a code needs --raw)").arg(takes()));
    }
    return refuse(QStringLiteral("no such value; %1").arg(takes()));
}

} // namespace dunex::ocf
