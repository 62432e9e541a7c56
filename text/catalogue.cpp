// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "text/catalogue.h"

#include <array>
#include <span>

namespace dunex {

namespace {

using Row = std::array<const char *, LanguageCount>;

// One row per Txt key, indexed by the enum's value, so the rows must stay in the enum's order.
// Each row holds LanguageCount texts in the order of the Languages table, English first. A row
// added here without its enum entry, or the reverse, shifts every later text onto the wrong key.
constexpr Row Rows[TxtCount] = {
    /* TxtFileFaulty */ { "File faulty!", "Datei fehlerhaft!", "Fichier corrompu!",
                          "Fichero corrupto!" },
    /* TxtWrongDeviceFile */
    { "Wrong device file!", "Falsche Gerätedatei!", "Fichier d´appareil incorrect!",
      "Fichero de aparatos incorrecto!" },
    /* TxtWrongVersion */
    { "File wrong version number!", "Falsche Versionsnummer in Datei!",
      "Fichier numéro de version erroné!", "Número de versión incorrecto en el fichero!" },
    /* TxtEnergy */ { "Energy", "Energie", "Énergie", "Energía" },
    /* TxtDisplay */ { "Display", "Anzeige", "Afficher", "Pantalla" },
    /* TxtRemoteControl */ { "Remote Control", "Fernbedienung", "Télécommande", "Control remoto" },
    /* TxtBrightness */ { "Brightness", "Helligkeit", "Luminosité", "Brillo" },
    /* TxtColor */ { "Color", "Farbe", "Couleur", "Color" },
    /* TxtTextRemainTime */
    { "Text remain time", "Textverweilzeit", "Temps affichage", "Tiempo indic. texto" },
    /* TxtStandbyAfter */ { "Standby after", "Standby nach", "Veille après", "Standby después de" },
    /* TxtAfterDeviceOff */
    { "After Dunex off:", "Wenn Dunex aus:", "Après Dunex avoir:", "Dunex apagado:" },
    /* TxtIfDysfunction */
    { "If dysfunction:", "Wenn Störung:", "Si brouillage:", "En caso averia:" },
    /* TxtEmergencyStop */
    { "Emergency stop", "Notabschaltung", "Arrêt d´urgence", "Desconexión de emergencia" },
    /* TxtAfterPowerOn */
    { "After power on", "Nach Strom an", "Après la commutation", "Después del encedido" },
    /* TxtRc5Code */ { "RC5 code", "RC5 Code", "RC5 code", "RC5 code" },
    /* TxtLoad */ { "Load", "Öffnen", "Ouvrir", "Abrir" },
    /* TxtSave */ { "Save", "Speichern", "Enregister", "Guardar" },
    /* TxtPrint */ { "Print", "Drucken", "Imprimer", "Imprimir" },
    /* TxtCancel */ { "Cancel", "Abbrechen", "Annuler", "Cancelar" },
    /* TxtButtonLightOff */
    { "Button-Light off", "Licht am Knopf aus", "Lumière bouton éteinte", "Luz botón apagada" },
    /* TxtShowCountdown */
    { "Show countdown", "Countdown anzeigen", "Minuteur visible", "Cuenta atrás pantalla" },
    /* TxtFallBackSpeed */
    { "Fall back speed", "Rückfallgeschwindigkeit", "Taux de rechute", "La tasa de recaída" },
    /* TxtPeakHoldTime */
    { "Peak Hold time", "Spitzenwert Haltezeit", "Temps de maintien de crête",
      "Tiempo retención de punto" },
    /* TxtVuIndicator */ { "VU Power indicator", "Aussteuerunganzeige", "VUmètre", "VUmetro" },
    /* TxtAmplifier */ { "Amplifier", "Verstärker", "Amplificateur", "Amplificador" },
    /* TxtSpeaker */ { "Speaker", "Lautsprecher", "Haut-parleur", "El altavoz" },
    /* TxtImpedance */ { "Impedance", "Impedanz", "Impédance", "La impedancia" },
    /* TxtOnOffButton */
    { "On/Off RC-Button", "On/Off FB-Taste", "On/Off RC-Bouton", "On/Off RC-Botón" },
    /* TxtInfoButton */ { "Info RC-Button", "Info FB-Taste", "Info RC-Bouton", "Info RC-Botón" },
    /* TxtSwitchLevel */
    { "Switch level", "Schaltpegel", "Niveau de commutation", "Nivel de conmutación" },
    /* TxtConfiguration */
    { "Dunex Configuration", "Dunex Konfiguration", "Dunex Configuration", "Dunex configuración" },
    /* TxtYes */ { "Yes", "Ja", "Oui", "Sí" },
    /* TxtNo */ { "No", "Nein", "Non", "No" },
    // This program's additions: the items of the window menu.
    /* TxtMenuUndo */ { "Undo", "Rückgängig", "Annuler", "Deshacer" },
    /* TxtMenuRedo */ { "Redo", "Wiederherstellen", "Rétablir", "Rehacer" },
    /* TxtMenuFactorySettings */
    { "Factory settings", "Werkseinstellungen", "Réglages d'usine", "Ajustes de fábrica" },
    /* TxtMenuOpen */ { "Open…", "Öffnen…", "Ouvrir…", "Abrir…" },
    /* TxtMenuSave */ { "Save", "Speichern", "Enregistrer", "Guardar" },
    /* TxtMenuPrint */ { "Print…", "Drucken…", "Imprimer…", "Imprimir…" },
    /* TxtMenuPowerTable */
    { "Power table", "Leistungstabelle", "Tableau des puissances", "Tabla de potencias" },
    /* TxtMenuColourScheme */
    { "Colour scheme", "Farbschema", "Jeu de couleurs", "Esquema de colores" },
    /* TxtMenuExpertControls */
    { "Expert controls", "Expertenfunktionen", "Commandes expert", "Controles de experto" },
    /* TxtMenuAbout */ { "About", "Über", "À propos", "Acerca de" },
    // Unsaved edits kept.
    /* TxtMenuRestoreKept */
    { "Restore unsaved changes", "Ungespeicherte Änderungen wiederherstellen",
      "Restaurer les modifications non enregistrées", "Restaurar los cambios no guardados" },
    /* TxtKeptGone */
    { "These unsaved changes can no longer be restored:",
      "Diese ungespeicherten Änderungen lassen sich nicht mehr wiederherstellen:",
      "Ces modifications non enregistrées ne peuvent plus être restaurées :",
      "Estos cambios no guardados ya no se pueden restaurar:" },
    // Recent files, saving back and comparing with another file.
    /* TxtMenuSaveAs */
    { "Save as…", "Speichern unter…", "Enregistrer sous…", "Guardar como…" },
    /* TxtMenuOpenRecent */
    { "Open recent", "Zuletzt geöffnet", "Ouvrir un fichier récent", "Abrir reciente" },
    /* TxtRecentNone */
    { "No recent files", "Keine zuletzt geöffneten Dateien", "Aucun fichier récent",
      "Ningún archivo reciente" },
    /* TxtRecentGone */
    { "%1 is no longer there; it was taken off the list of recent files.",
      "%1 ist nicht mehr vorhanden; die Datei wurde aus der Liste der zuletzt geöffneten Dateien "
      "entfernt.",
      "%1 n'existe plus ; le fichier a été retiré de la liste des fichiers récents.",
      "%1 ya no existe; el archivo se ha quitado de la lista de archivos recientes." },
    /* TxtMenuCompareFile */
    { "Compare with file…", "Mit Datei vergleichen…", "Comparer avec un fichier…",
      "Comparar con un archivo…" },
    /* TxtMenuCompareSaved */
    { "Compare with the saved file", "Mit der gespeicherten Datei vergleichen",
      "Comparer avec le fichier enregistré", "Comparar con el archivo guardado" },
    /* TxtCompareTitle */
    { "Compare with %1", "Vergleich mit %1", "Comparaison avec %1", "Comparación con %1" },
    /* TxtCompareSetting */ { "Setting", "Einstellung", "Réglage", "Ajuste" },
    /* TxtCompareThisWindow */
    { "This window", "Dieses Fenster", "Cette fenêtre", "Esta ventana" },
    /* TxtCompareTake */ { "Take", "Übernehmen", "Reprendre", "Tomar" },
    /* TxtCompareTakeAll */ { "Take all", "Alle übernehmen", "Tout reprendre", "Tomar todo" },
    /* TxtCompareClose */ { "Close", "Schließen", "Fermer", "Cerrar" },
    /* TxtCompareNone */
    { "No differences", "Keine Unterschiede", "Aucune différence", "Ninguna diferencia" },
    /* TxtCompareOne */ { "1 difference", "1 Unterschied", "1 différence", "1 diferencia" },
    /* TxtCompareMany */
    { "%1 differences", "%1 Unterschiede", "%1 différences", "%1 diferencias" },
    /* TxtCompareDiffers */ { "differs", "abweichend", "différent", "distinto" },
    /* TxtCompareMode */
    { "Operating mode", "Betriebsart", "Mode de fonctionnement", "Modo de funcionamiento" },
    /* TxtCompareLanguage */ { "Language", "Sprache", "Langue", "Idioma" },
    // What a screen reader is told of a change the window made by itself.
    /* TxtSayUndo */ { "Undo: %1", "Rückgängig: %1", "Annulé : %1", "Deshecho: %1" },
    /* TxtSayRedo */ { "Redo: %1", "Wiederhergestellt: %1", "Rétabli : %1", "Rehecho: %1" },
    /* TxtSayFactorySettings */
    { "Factory settings restored", "Werkseinstellungen wiederhergestellt",
      "Réglages d'usine restaurés", "Ajustes de fábrica restaurados" },
    /* TxtSayLanguage */ { "Language: %1", "Sprache: %1", "Langue : %1", "Idioma: %1" },
    /* TxtSayExpertShown */
    { "Expert controls shown", "Expertenfunktionen eingeblendet", "Commandes expert affichées",
      "Controles de experto mostrados" },
    /* TxtSayExpertHidden */
    { "Expert controls hidden", "Expertenfunktionen ausgeblendet", "Commandes expert masquées",
      "Controles de experto ocultos" },
    /* TxtSayChecked */ { "checked", "aktiviert", "coché", "marcado" },
    /* TxtSayUnchecked */ { "not checked", "nicht aktiviert", "non coché", "no marcado" },
};

// Language lists, language-major: all English items, then German, French, Spanish.
constexpr const char *StandbyTimes[] = {
    "never", "6h",   "4h",    "2h",    "1h",   "30min",  "15min", "5min",  "nie",   "6h",   "4h",
    "2h",    "1h",   "30min", "15min", "5min", "jamais", "6h",    "4h",    "2h",    "1h",   "30min",
    "15min", "5min", "nunca", "6h",    "4h",   "2h",     "1h",    "30min", "15min", "5min",
};

// Only the position of an entry counts, not the line breaks: 12 entries give itemCount 3, so
// German starts at entry 3 ("Aus") and French at entry 6.
constexpr const char *PowerOnStates[] = {
    "Off",         "On",           "Old state", //
    "Aus",         "Ein",          "Alter Zustand", "éteindre",        "commuter",
    "ancien état", "desconectado", "conectado",     "Estado anterior",
};

// 16 entries give four levels per language. For example, listItem(ListBrightness, 2, 3) reads base
// 2 * 4 = 8 plus 3, which is entry 11, "lumineux".
constexpr const char *Brightness[] = {
    "off",   "dark",     "medium",  "bright", //
    "aus",   "dunkel",   "mittel",  "hell",   "sans",  "sombre",
    "moyen", "lumineux", "apagado", "oscuro", "medio", "luminoso",
};

// 12 entries give three speeds per language, each read at base language * 3.
constexpr const char *TextRemain[] = {
    "fast",    "medium", "slow", //
    "schnell", "mittel", "langsam", "fast", "medium", "slow", "presto", "medio", "lento",
};

// 56 entries give 14 colours per language. A colour must sit at the same place in all four blocks,
// because the same index is used in every language.
constexpr const char *ColorNames[] = {
    "Off",      "White",   "Red",   "Green",        "Yellow",      "Blue",        "Cyan",
    "Magenta",  "Orange",  "Pink",  "Softred",      "Softgreen",   "Softblue",    "Demo",
    "Aus",      "Weiß",    "Rot",   "Grün",         "Gelb",        "Blau",        "Cyan",
    "Magenta",  "Orange",  "Pink",  "Softrot",      "Softgrün",    "Softblau",    "Demo",
    "Débrayer", "Blanc",   "Rouge", "Vert",         "Jaune",       "Bleu",        "Cyan",
    "Magenta",  "Orange",  "Pink",  "Tendre Rouge", "Tendre Vert", "Tendre Bleu", "Demo",
    "Apagado",  "Blanco",  "Rojo",  "Verde",        "Amarillo",    "Azul",        "Cian",
    "Magenta",  "Naranja", "Pink",  "Rojo claro",   "Verde claro", "Azul claro",  "Demo",
};

// 28 entries give seven modes per language. The // lines only separate the blocks for the reader;
// the stride comes from itemCount alone.
constexpr const char *ModeNames[] = {
    "4 channel mode",
    "2 channel bi-amping",
    "2 channel bridge mode ",
    "2 channel parallel mode",
    "1 channel parallel mode",
    "1 channel parallel-bridge mode",
    "Expert mode",
    //
    "4 Kanal Modus",
    "2 Kanal Modus Bi-Amping",
    "2 Kanal Modus Brückenbetrieb",
    "2 Kanal Modus Parallelbetrieb",
    "1 Kanal Modus Parallelbetrieb",
    "1 Kanal Modus Parallel-Brückenbetrieb",
    "Expertenmodus",
    //
    "Mode 4 canaux ",
    "Mode 2 canaux bi-amping",
    "Mode 2 canaux un circuit en pont",
    "Mode 2 canaux circuit parallèle",
    "Mode 1 canal circuit parallèle",
    "Mode canaux circuit parallèle-pont",
    "Mode expert",
    //
    "Modo 4 canal",
    "Modo 2 canal bi-amping",
    "Modo 2 canal puente",
    "Modo 2 canal parallelo",
    "Modo 1 canal parallelo",
    "Modo canal parallelo-puente",
    "Modo experto",
};

// Fixed lists.
constexpr const char *FallBackValues[] = { "20", "40", "60", "80", "100" };
// Fixed lists are one block, read the same whatever the language; this one has 11 items, indexes 0
// to 10.
constexpr const char *PeakHoldValues[] = { "0",   "0.5", "1.0", "1.5", "2.0", "2.5",
                                           "3.0", "3.5", "4.0", "4.5", "5.0" };
// The leading spaces are part of the text that is returned.
constexpr const char *Impedances[] = { " 2 Ohm", " 4 Ohm", " 6 Ohm", " 8 Ohm", " 16 Ohm" };
// Returned as written in every language, without translation.
constexpr const char *PowerLevels[] = { "10µWatt",  "0,1mWatt", "1mWatt", "10 mWatt",
                                        "0,1 Watt", "1 Watt",   "10 Watt" };
// 43 names in one block, so listCount(ListRcCommandNames) is 43 and index 43 already reads as
// empty.
constexpr const char *RcCommandNames[] = {
    "0",     "1",    "2",    "3",      "4",          "5",        "6",     "7",      "8",
    "9",     "*",    "#",    "On/Off", "Mute",       "Picture",  "Info",  "vol+",   "vol-",
    "ch+",   "ch-",  "prev", "Sound",  "|<< Replay", ">>| Skip", "Pause", "<< Rew", ">> Fwd",
    "Play",  "Stop", "Rec",  "Guide",  "Up",         "Down",     "Menu",  "Exit",   "Left",
    "Right", "OK",   "red",  "green",  "yellow",     "blue",     "---",
};

// Pairs a list's entries with how they are laid out; itemCount, listsComplete and listItem read
// both fields.
struct ListTable
{
    // Views one of the static arrays above, so its size is known at compile time and the
    // static_assert can check it.
    std::span<const char *const> items;
    // If true, items holds LanguageCount equal blocks, language-major; if false, it holds one
    // block shared by every language.
    bool perLanguage;
};

// Indexed by List, so the entries must stay in the enum's order; ListCount sizes the array.
constexpr ListTable Lists[ListCount] = {
    { StandbyTimes, true },    { PowerOnStates, true },   { Brightness, true },
    { TextRemain, true },      { ColorNames, true },      { ModeNames, true },
    { FallBackValues, false }, { PeakHoldValues, false }, { Impedances, false },
    { PowerLevels, false },    { RcCommandNames, false },
};

// Items per language.
constexpr int itemCount(int key)
{
    // For a language list the count is the block size: StandbyTimes has 32 entries, giving 32 / 4
    // = 8 per language. Integer division drops any remainder, which listsComplete catches.
    const int size = int(Lists[key].items.size());
    return Lists[key].perLanguage ? size / LanguageCount : size;
}

// Every language list holds as many items in every language.
constexpr bool listsComplete()
{
    // Runs at compile time through the static_assert below and covers every list.
    for (int key = 0; key < ListCount; ++key) {
        // A fixed list counts as a single block.
        const int languages = Lists[key].perLanguage ? LanguageCount : 1;
        if (itemCount(key) == 0
            || Lists[key].items.size() != std::size_t(languages * itemCount(key)))
            return false;
    }
    return true;
}
// The build fails here if a list is empty or a language list's size is not a multiple of
// LanguageCount. For example, 31 entries give itemCount 7, and 4 * 7 = 28 ≠ 31. Because of this
// check, listItem never has to test block bounds at run time.
static_assert(listsComplete());

// Maps any code outside the Languages table to 0, English: both -1 and 7 read the English text.
int effectiveLanguage(int language)
{
    return isLanguage(language) ? language : 0;
}

} // namespace

// Returns the text for key in the given language, decoded from UTF-8.
QString text(Txt key, int language)
{
    // Rejects TxtNone, TxtCount and any cast value outside the table by returning an empty string
    // before indexing.
    if (key < 0 || key >= TxtCount)
        return {};
    // effectiveLanguage has already clamped the language, so the column index is always inside the
    // row.
    return QString::fromUtf8(Rows[key][std::size_t(effectiveLanguage(language))]);
}

// Reads one item of a list in the given language, or returns an empty string for a bad key or
// index.
QString listItem(List key, int language, int index)
{
    if (key < 0 || key >= ListCount)
        return {};
    const ListTable &list = Lists[key];
    const int count = itemCount(key);
    // The index is checked against one block, not the whole array. Index 8 of ListStandbyTimes
    // gives an empty string rather than the German "nie" stored at entry 8.
    if (index < 0 || index >= count)
        return {};
    // Fixed lists ignore the language and start at 0. Language lists start at language * count, so
    // German (1) standby times start at 8.
    const int base = list.perLanguage ? effectiveLanguage(language) * count : 0;
    // base + index is always below languages * count, which listsComplete guarantees for every
    // list.
    return QString::fromUtf8(list.items[std::size_t(base + index)]);
}

// Returns the number of items in one language, or 0 for ListNone, ListCount or any other key
// outside the table. A loop up to listCount therefore never reads past a block.
int listCount(List key)
{
    return key >= 0 && key < ListCount ? itemCount(key) : 0;
}

// Not translated: the title is the same in every language.
QString ProgramTitle()
{
    return QStringLiteral("Orvel Dunex Configuration-Software");
}

QString ProgramVersion()
{
    // The adjacent literals are joined at compile time, so DUNEX_VERSION must expand to a string
    // literal; the result is that version prefixed with "V".
    return QStringLiteral("V" DUNEX_VERSION);
}

} // namespace dunex
