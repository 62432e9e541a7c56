// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/parameters.h"
#include "model/parameterset.h"
#include "text/catalogue.h"

#include <QtTest>

using namespace dunex;

// Checks the text catalogue: how many items each list has in every language, exact strings, what
// out-of-range lookups return, the mapping from mode codes to mode texts, and that every
// parameter's default resolves to a shown item.
class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listCountsInEveryLanguage_data();
    void listCountsInEveryLanguage();
    void exactTexts_data();
    void exactTexts();
    void lookupsAreTotal();
    void modeTextIndex();
    void defaultsAreCodesOfTheirTables();
};

// Each row pairs a list key with its item count and with the size of the code table that turns
// items into stored codes. A size of 0 marks a list without a code table, so that comparison is
// skipped for it.
void TestCatalogue::listCountsInEveryLanguage_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("codeTableSize"); // 0: no table
    QTest::newRow("standby") << int(ListStandbyTimes) << 8 << int(StandbyCodes.size());
    QTest::newRow("power on") << int(ListPowerOnStates) << 3 << 0;
    QTest::newRow("brightness") << int(ListBrightness) << 4 << int(BrightnessCodes.size());
    QTest::newRow("text remain") << int(ListTextRemain) << 3 << int(TextRemainCodes.size());
    QTest::newRow("colours") << int(ListColorNames) << 14 << 0;
    QTest::newRow("modes") << int(ListModeNames) << 7 << 0;
    QTest::newRow("fall back") << int(ListFallBackValues) << 5 << int(FallBackCodes.size());
    QTest::newRow("peak hold") << int(ListPeakHoldValues) << 11 << int(PeakHoldCodes.size());
    QTest::newRow("impedances") << int(ListImpedances) << 5 << int(ImpedanceCodes.size());
    QTest::newRow("power levels") << int(ListPowerLevels) << 7 << int(SwitchLevelCodes.size());
    QTest::newRow("rc commands") << int(ListRcCommandNames) << 43 << int(Rc5CommandCodes.size());
}

void TestCatalogue::listCountsInEveryLanguage()
{
    QFETCH(int, list);
    QFETCH(int, count);
    QFETCH(int, codeTableSize);
    // The data column holds a plain int, so it is cast back to the List key here.
    const auto key = List(list);
    QCOMPARE(listCount(key), count);
    // Where a code table exists, it must hold exactly one code per list item. Otherwise an item
    // would have no code, or a code no item.
    if (codeTableSize)
        QCOMPARE(codeTableSize, count);
    // Every language must fill every index below count, and index count itself must read empty. A
    // list that was lengthened in only one language fails in one of the two checks.
    for (int lang = 0; lang < LanguageCount; ++lang) {
        for (int i = 0; i < count; ++i)
            QVERIFY2(!listItem(key, lang, i).isEmpty(),
                     qPrintable(QStringLiteral("%1/%2").arg(lang).arg(i)));
        QVERIFY(listItem(key, lang, count).isEmpty());
    }
}

// Language indexes as the rows use them: 0 English, 1 German, 2 French, 3 Spanish. The strings are
// compared character by character, so non-ASCII signs (ß, µ, á, ´) and leading or trailing blanks
// must come through unchanged.
void TestCatalogue::exactTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("yes es") << text(TxtYes, 3) << QStringLiteral("Sí");
    QTest::newRow("standby es 0") << listItem(ListStandbyTimes, 3, 0) << QStringLiteral("nunca");
    QTest::newRow("standby fr 5") << listItem(ListStandbyTimes, 2, 5) << QStringLiteral("30min");
    QTest::newRow("text remain fr") << listItem(ListTextRemain, 2, 2) << QStringLiteral("slow");
    QTest::newRow("save fr typo") << text(TxtSave, 2) << QStringLiteral("Enregister");
    QTest::newRow("acute accent") << text(TxtWrongDeviceFile, 2)
                                  << QStringLiteral("Fichier d´appareil incorrect!");
    QTest::newRow("white de") << listItem(ListColorNames, 1, 1) << QStringLiteral("Weiß");
    QTest::newRow("micro sign") << listItem(ListPowerLevels, 0, 0) << QStringLiteral("10µWatt");
    QTest::newRow("comma level") << listItem(ListPowerLevels, 0, 4) << QStringLiteral("0,1 Watt");
    QTest::newRow("impedance blank") << listItem(ListImpedances, 0, 4) << QStringLiteral(" 16 Ohm");
    QTest::newRow("bridge trailing blank")
            << listItem(ListModeNames, 0, 2) << QStringLiteral("2 channel bridge mode ");
    QTest::newRow("fr mode trailing blank")
            << listItem(ListModeNames, 2, 0) << QStringLiteral("Mode 4 canaux ");
    // Index 42 is the last of the 43 rc command items.
    QTest::newRow("rc 42") << listItem(ListRcCommandNames, 0, 42) << QStringLiteral("---");
    QTest::newRow("rc 22") << listItem(ListRcCommandNames, 0, 22) << QStringLiteral("|<< Replay");
    QTest::newRow("spanish version")
            << text(TxtWrongVersion, 3)
            << QStringLiteral("Número de versión incorrecto en el fichero!");
    QTest::newRow("title") << ProgramTitle()
                           << QStringLiteral("Orvel Dunex Configuration-Software");
    QTest::newRow("version") << ProgramVersion() << QStringLiteral("V1.00b");
    QTest::newRow("file faulty de")
            << text(TxtFileFaulty, 1) << QStringLiteral("Datei fehlerhaft!");
}

// The texts were looked up while the data rows were built, so this slot only compares the two
// strings.
void TestCatalogue::exactTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestCatalogue::lookupsAreTotal()
{
    // A language outside 0..3 reads English; keys and indexes outside their tables read nothing.
    for (int lang : { -1, 4, 255, 1000 })
        QCOMPARE(text(TxtYes, lang), QStringLiteral("Yes"));
    // A list lookup falls back to English for an unknown language too: language 9 gives the
    // English first standby item.
    QCOMPARE(listItem(ListStandbyTimes, 9, 0), QStringLiteral("never"));
    // Index -1, and index 8 (one past the 8 standby items), both read as an empty string rather
    // than a neighbouring entry.
    QCOMPARE(listItem(ListStandbyTimes, 1, -1), QString());
    QCOMPARE(listItem(ListStandbyTimes, 1, 8), QString());
    // Keys below zero, and the TxtCount and ListCount sentinels, read as empty, so a loop that
    // runs up to a count never picks up text.
    QCOMPARE(text(Txt(-3), 0), QString());
    QCOMPARE(text(TxtCount, 0), QString());
    QCOMPARE(listItem(ListCount, 0, 0), QString());
    // A key outside the lists reports 0 items, so a loop over its items runs zero times.
    QCOMPARE(listCount(List(99)), 0);
}

// modeTextIndex turns a stored mode code into a position in ListModeNames. For example, code 1
// gives the position of "4 channel mode" and code 0 that of "Expert mode". Codes with no mode text
// return -1, so callers must check for -1 before indexing.
void TestCatalogue::modeTextIndex()
{
    QCOMPARE(listItem(ListModeNames, 0, dunex::modeTextIndex(1)), QStringLiteral("4 channel mode"));
    QCOMPARE(listItem(ListModeNames, 0, dunex::modeTextIndex(5)),
             QStringLiteral("1 channel parallel-bridge mode"));
    QCOMPARE(listItem(ListModeNames, 0, dunex::modeTextIndex(0)), QStringLiteral("Expert mode"));
    QCOMPARE(listItem(ListModeNames, 0, dunex::modeTextIndex(6)),
             QStringLiteral("2 channel bi-amping"));
    for (int code : { -1, 7, 9, 255 })
        QCOMPARE(dunex::modeTextIndex(code), -1);
}

void TestCatalogue::defaultsAreCodesOfTheirTables()
{
    // Every default names a value: an entry of its code table, an item of its list; and every
    // list holds one item per value of its parameter.
    for (const Parameter &row : Parameters) {
        // A parameter tied to a list must have exactly as many list items as it has values.
        if (row.values != ListNone)
            QCOMPARE(listCount(row.values), valueCount(row));
        // positionOfCode returns an empty optional for a code missing from the table. The row name
        // is printed so the failing parameter can be found.
        if (!row.codes.empty())
            QVERIFY2(positionOfCode(row.codes, row.defaultCode), row.name);
        // A parameter without a code table stores the item index itself, so its default is used as
        // the index directly. Otherwise the default's position in its code table is the index.
        // Either way, the English item at that index must exist.
        if (row.values != ListNone) {
            const int item = row.codes.empty() ? row.defaultCode
                                               : *positionOfCode(row.codes, row.defaultCode);
            QVERIFY2(!listItem(row.values, 0, item).isEmpty(), row.name);
        }
    }
    // A code outside FallBackCodes has no position, and positions outside the 8 standby codes have
    // no code. Both lookups answer with an empty optional instead of a wrong entry.
    QCOMPARE(positionOfCode(FallBackCodes, 11), std::nullopt);
    QCOMPARE(codeAt(StandbyCodes, 8), std::nullopt);
    QCOMPARE(codeAt(StandbyCodes, -1), std::nullopt);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
