// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/language.h"

#include "text/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QTranslator>

#include <array>
#include <cstring>
#include <memory>

namespace dunex::ui {

namespace {

// One message the program translates itself: its Qt context and English source as keys, and its
// text in each language after English, with language n at index n − 1.
struct Message
{
    const char *context;
    const char *source; // English
    // Language 0 is English and has no slot here: its text is the source itself.
    std::array<const char *, LanguageCount - 1> texts; // every language after English
};

// Every message the program adds to the catalogue's texts, in the languages after English.
constexpr Message Messages[] = {
    { "DeviceFile", "Read error", { "Lesefehler", "Erreur de lecture", "Error de lectura" } },
    { "DeviceFile",
      "The file holds only %1 of the 512 bytes of a device file.",
      { "Die Datei enthält nur %1 der 512 Bytes einer Gerätedatei.",
        "Le fichier ne contient que %1 des 512 octets d'un fichier de l'appareil.",
        "El archivo solo contiene %1 de los 512 bytes de un archivo del aparato." } },
    { "DeviceFile",
      "This is a folder, not a file.",
      { "Dies ist ein Ordner, keine Datei.", "Ceci est un dossier, pas un fichier.",
        "Esto es una carpeta, no un archivo." } },
    { "DeviceFile", "Write error", { "Schreibfehler", "Erreur d'écriture", "Error de escritura" } },
    { "DeviceFile",
      "Write error after %1 bytes",
      { "Schreibfehler nach %1 Bytes", "Erreur d'écriture après %1 octets",
        "Error de escritura después de %1 bytes" } },
    { "DeviceFile",
      "No file name given.",
      { "Kein Dateiname angegeben.", "Aucun nom de fichier indiqué.",
        "No se ha indicado ningún nombre de archivo." } },
    { "DeviceFile",
      "The file could not be completed.",
      { "Die Datei konnte nicht fertiggestellt werden.", "Le fichier n'a pas pu être terminé.",
        "No se pudo completar el archivo." } },
    { "DeviceFile",
      "This is a named pipe (FIFO), not a file.",
      { "Dies ist eine benannte Pipe (FIFO), keine Datei.",
        "Ceci est un tube nommé (FIFO), pas un fichier.",
        "Esto es una tubería con nombre (FIFO), no un archivo." } },
    { "DeviceFile",
      "This is a device, not a file.",
      { "Dies ist ein Gerät, keine Datei.", "Ceci est un périphérique, pas un fichier.",
        "Esto es un dispositivo, no un archivo." } },
    { "DeviceFile",
      "This is a socket, not a file.",
      { "Dies ist ein Socket, keine Datei.", "Ceci est un socket, pas un fichier.",
        "Esto es un socket, no un archivo." } },
    { "DeviceFile",
      "This is not a regular file.",
      { "Dies ist keine gewöhnliche Datei.", "Ceci n'est pas un fichier ordinaire.",
        "Esto no es un archivo normal." } },
    { "DeviceFile",
      "This is not a valid UTF-8 name.",
      { "Dies ist kein gültiger UTF-8-Name.", "Ceci n'est pas un nom UTF-8 valide.",
        "Esto no es un nombre UTF-8 válido." } },
    { "DeviceFile",
      "A file name cannot hold a zero character.",
      { "Ein Dateiname kann kein Nullzeichen enthalten.",
        "Un nom de fichier ne peut pas contenir de caractère nul.",
        "Un nombre de archivo no puede contener un carácter nulo." } },
    { "DeviceFile",
      "The link leads into a folder that does not exist.",
      { "Die Verknüpfung führt in einen Ordner, den es nicht gibt.",
        "Le lien mène dans un dossier qui n'existe pas.",
        "El enlace lleva a una carpeta que no existe." } },
    { "DeviceFile",
      "The file was replaced while it was being saved.",
      { "Die Datei wurde während des Speicherns ersetzt.",
        "Le fichier a été remplacé pendant l'enregistrement.",
        "El archivo fue reemplazado mientras se guardaba." } },
    { "DeviceFile",
      "The file is too large to be rewritten in place.",
      { "Die Datei ist zu groß, um an Ort und Stelle überschrieben zu werden.",
        "Le fichier est trop volumineux pour être réécrit sur place.",
        "El archivo es demasiado grande para reescribirlo en su sitio." } },
    { "DeviceFile",
      "A name that ends in a slash names a folder, and this is a file.",
      { "Ein Name, der auf einen Schrägstrich endet, nennt einen Ordner, und dies ist eine Datei.",
        "Un nom qui se termine par une barre oblique désigne un dossier, et ceci est un fichier.",
        "Un nombre que termina en una barra designa una carpeta, y esto es un archivo." } },
    { "DeviceFile",
      "Every temporary name in this folder is taken.",
      { "Jeder temporäre Name in diesem Ordner ist vergeben.",
        "Tous les noms temporaires de ce dossier sont pris.",
        "Todos los nombres temporales de esta carpeta están ocupados." } },
    { "DeviceFile",
      "This is a file of the kernel, not one that holds data.",
      { "Dies ist eine Datei des Kernels, keine, die Daten enthält.",
        "Ceci est un fichier du noyau, pas un fichier qui contient des données.",
        "Esto es un archivo del núcleo, no uno que contenga datos." } },
    { "DeviceFile",
      "The file was replaced while it was being read.",
      { "Die Datei wurde ersetzt, während sie gelesen wurde.",
        "Le fichier a été remplacé pendant sa lecture.",
        "El archivo fue reemplazado mientras se leía." } },
    { "TPrintBox",
      "Save as PDF...",
      { "Als PDF speichern...", "Enregistrer en PDF...", "Guardar como PDF..." } },
    { "TPrintBox",
      "Cannot print: %1 is missing or damaged",
      { "Drucken nicht möglich: %1 fehlt oder ist beschädigt",
        "Impossible d'imprimer : %1 est absent ou endommagé",
        "No se puede imprimir: falta %1 o está dañado" } },
    { "DeviceFile",
      "Writing this file would clear its set-group bit, which its owner can set again only as a "
      "member of its group.",
      { "Das Schreiben dieser Datei würde ihr Set-Group-Bit löschen, das ihr Besitzer nur als "
        "Mitglied ihrer Gruppe wieder setzen kann.",
        "Écrire ce fichier effacerait son bit set-group, que son propriétaire ne peut remettre "
        "qu'en membre de son groupe.",
        "Escribir este archivo borraría su bit set-group, que su propietario solo puede volver a "
        "poner como miembro de su grupo." } },
    { "DeviceFile",
      "Writing this file would clear its set-user or set-group bit, which only its owner can set "
      "again.",
      { "Das Schreiben dieser Datei würde ihr Set-User- oder Set-Group-Bit löschen, das nur ihr "
        "Besitzer wieder setzen kann.",
        "Écrire ce fichier effacerait son bit set-user ou set-group, que seul son propriétaire "
        "peut remettre.",
        "Escribir este archivo borraría su bit set-user o set-group, que solo su propietario "
        "puede volver a poner." } },
    { "DeviceFile",
      "The file is write-only, so its old content could not be kept: it now holds part of the new "
      "one.",
      { "Die Datei ist nur schreibbar, daher konnte ihr alter Inhalt nicht bewahrt werden: Sie "
        "enthält jetzt einen Teil des neuen.",
        "Le fichier est en écriture seule, son ancien contenu n'a donc pas pu être conservé : il "
        "contient maintenant une partie du nouveau.",
        "El archivo es de solo escritura, por lo que no se pudo conservar su contenido anterior: "
        "ahora contiene parte del nuevo." } },
    { "DeviceFile",
      "The old content could not be put back.",
      { "Der alte Inhalt konnte nicht wiederhergestellt werden.",
        "L'ancien contenu n'a pas pu être rétabli.",
        "No se pudo restablecer el contenido anterior." } },
    { "DeviceFile",
      "This file has no data ready: it is not a file that ends.",
      { "Diese Datei hat keine Daten bereit: Sie ist keine Datei, die endet.",
        "Ce fichier n'a pas de données prêtes : ce n'est pas un fichier qui se termine.",
        "Este archivo no tiene datos listos: no es un archivo que termine." } },
    { "DeviceFile",
      "This file gives more than its size: it is not a file that ends.",
      { "Diese Datei liefert mehr als ihre Größe: Sie ist keine Datei, die endet.",
        "Ce fichier donne plus que sa taille : ce n'est pas un fichier qui se termine.",
        "Este archivo da más que su tamaño: no es un archivo que termine." } },
    // The system's reasons, as the C library and Qt name them in English; where Qt has its own
    // words for one, the same words.
    { "DeviceFile",
      "Permission denied",
      { "Zugriff verweigert", "Autorisation refusée", "Permiso denegado" } },
    { "DeviceFile",
      "No such file or directory",
      { "Die Datei oder das Verzeichnis konnte nicht gefunden werden", "Aucun fichier ou dossier",
        "No hay ningún fichero o directorio con ese nombre" } },
    { "DeviceFile",
      "No space left on device",
      { "Kein freier Speicherplatz auf dem Gerät vorhanden",
        "Aucun espace disponible sur le disque", "No queda espacio en el dispositivo" } },
    { "DeviceFile",
      "Read-only file system",
      { "Dateisystem nur lesbar", "Système de fichiers en lecture seule",
        "Sistema de archivos de solo lectura" } },
    { "DeviceFile",
      "Disk quota exceeded",
      { "Speicherplatzkontingent überschritten", "Quota de disque dépassé",
        "Se ha excedido la cuota de disco" } },
    { "DeviceFile",
      "File too large",
      { "Datei zu groß", "Fichier trop volumineux", "Archivo demasiado grande" } },
    { "DeviceFile",
      "Input/output error",
      { "Ein-/Ausgabefehler", "Erreur d'entrée/sortie", "Error de entrada/salida" } },
    { "DeviceFile",
      "Is a directory",
      { "Ist ein Verzeichnis", "Est un dossier", "Es un directorio" } },
    { "DeviceFile",
      "Not a directory",
      { "Ist kein Verzeichnis", "N'est pas un dossier", "No es un directorio" } },
    { "DeviceFile",
      "File name too long",
      { "Dateiname zu lang", "Nom de fichier trop long", "Nombre de archivo demasiado largo" } },
    { "DeviceFile",
      "Too many levels of symbolic links",
      { "Zu viele Ebenen symbolischer Verknüpfungen", "Trop de niveaux de liens symboliques",
        "Demasiados niveles de enlaces simbólicos" } },
    { "DeviceFile",
      "Too many open files",
      { "Zu viele Dateien geöffnet", "Trop de fichiers ouverts simultanément",
        "Demasiados ficheros abiertos simultáneamente" } },
    { "DeviceFile",
      "Operation not permitted",
      { "Vorgang nicht zulässig", "Opération non permise", "Operación no permitida" } },
    { "DeviceFile",
      "Device or resource busy",
      { "Gerät oder Ressource belegt", "Périphérique ou ressource occupé",
        "Dispositivo o recurso ocupado" } },
    // Qt's file dialog names a folder's type with these words, which Qt's own French and
    // Spanish catalogues lack.
    { "QAbstractFileIconProvider", "Folder", { "Ordner", "Dossier", "Carpeta" } },
    { "Accessible",
      "About this program: version, maker and homepage",
      { "Über dieses Programm: Version, Hersteller und Homepage",
        "À propos de ce programme : version, fabricant et site web",
        "Acerca de este programa: versión, fabricante y página web" } },
    { "Accessible",
      "Wiring of the chosen operating mode",
      { "Verdrahtung der gewählten Betriebsart", "Câblage du mode de fonctionnement choisi",
        "Cableado del modo de funcionamiento elegido" } },
    { "Accessible", "Window menu", { "Fenstermenü", "Menu de la fenêtre", "Menú de la ventana" } },
    { "Accessible", "Switched off", { "Ausgeschaltet", "Désactivé", "Desactivado" } },
    { "Accessible", "%1 of %2", { "%1 von %2", "%1 sur %2", "%1 de %2" } },
    { "Accessible",
      "Go To Orvel Homepage",
      { "Zur Homepage von Orvel", "Aller à la page d'accueil d'Orvel",
        "Ir a la página web de Orvel" } },
    { "Accessible",
      "Loudspeaker of %1",
      { "Lautsprecher mit %1", "Haut-parleur de %1", "Altavoz de %1" } },
    { "Accessible",
      "Expert controls",
      { "Expertenfunktionen", "Commandes expert", "Controles de experto" } },
    { "Browser",
      "No web browser found to open %1.",
      { "Kein Webbrowser gefunden, um %1 zu öffnen.", "Aucun navigateur web trouvé pour ouvrir %1.",
        "No se encontró ningún navegador web para abrir %1." } },
    { "Browser",
      "The web browser \"%1\" was not found.",
      { "Der Webbrowser \"%1\" wurde nicht gefunden.", "Le navigateur web « %1 » est introuvable.",
        "No se encontró el navegador web «%1»." } },
    { "Browser",
      "The web browser \"%1\" is not an executable program.",
      { "Der Webbrowser \"%1\" ist kein ausführbares Programm.",
        "Le navigateur web « %1 » n'est pas un programme exécutable.",
        "El navegador web «%1» no es un programa ejecutable." } },
    { "Browser",
      "The web browser \"%1\" could not be started.",
      { "Der Webbrowser \"%1\" konnte nicht gestartet werden.",
        "Le navigateur web « %1 » n'a pas pu être lancé.",
        "No se pudo iniciar el navegador web «%1»." } },
};

// Finds the program's own text for a context and English source. It searches Messages from the top
// and takes the first entry whose context and source both match by strcmp, so a duplicate pair
// never reaches its later entry. The disambiguation and plural count play no part. For example,
// ("DeviceFile", "Read error", 1) returns texts[0]. The result is null for anything not in the
// table, which lets callers fall back to Qt's catalogue or to the source.
const char *lookUp(const char *context, const char *source, int language)
{
    // English (0), a negative or unknown number and a null key all give null, so the index below
    // is always within texts.
    if (language < 1 || !isLanguage(language) || !context || !source)
        return nullptr;
    // A linear search over a few dozen entries, run at every translate() call that reaches it.
    for (const Message &m : Messages)
        if (std::strcmp(m.context, context) == 0 && std::strcmp(m.source, source) == 0)
            return m.texts[std::size_t(language - 1)];
    // Not one of the program's texts: the caller decides what stands instead.
    return nullptr;
}

// The program's own texts first, then Qt's in the same language. Qt's catalogue is read when a
// text of Qt's own is first asked for (a standard dialog, a message box's buttons): most
// sessions never need one, and reading it at every start or language switch costs time and
// memory.
class ProgramTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Switching the language drops Qt's catalogue of the old language and clears the flag, so the
    // first Qt text asked for afterwards reads the new language's catalogue.
    void setLanguage(int language)
    {
        // The same mutex as translate(), so a lookup in another thread never sees a new language
        // paired with the old catalogue.
        const QMutexLocker lock(&m_mutex);
        m_language = language;
        m_qt.reset();
        m_qtRead = false;
    }

    // Qt calls this for every translated string while the translator is installed. An empty result
    // lets QCoreApplication::translate go on to the next translator and in the end to the English
    // source.
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        // translate() is const and may be called from any thread, yet it can read a catalogue and
        // change m_qt and m_qtRead, so every step runs under the lock.
        const QMutexLocker lock(&m_mutex);
        if (const char *text = lookUp(context, source, m_language))
            return QString::fromUtf8(text);
        // Qt asks which way the language reads at every change of language; all four read
        // from left to right, as Qt's own catalogues say.
        if (std::strcmp(source, "QT_LAYOUT_DIRECTION") == 0)
            return QStringLiteral("LTR");
        // The flag is set before the load is tried. A missing or unreadable catalogue is therefore
        // tried once per language, and Qt's texts stay English until the next setLanguage().
        if (!m_qtRead) {
            m_qtRead = true;
            // Built apart and moved into m_qt only after a successful load, so m_qt is either null
            // or a loaded catalogue.
            auto qt = std::make_unique<QTranslator>();
            // A language without a Qt catalogue (a null name) simply leaves Qt's own texts in
            // English.
            const char *catalogue = Languages[m_language].qtCatalogue;
            if (catalogue
                && qt->load(QString::fromLatin1(catalogue),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                m_qt = std::move(qt);
        }
        // No catalogue: an empty string, which makes Qt fall back to its English source.
        return m_qt ? m_qt->translate(context, source, disambiguation, n) : QString();
    }
    // The base QTranslator reports itself empty while it holds no loaded file, and this one never
    // loads a file of its own. Answering false keeps it counted as a translator that has texts.
    bool isEmpty() const override { return false; }

private:
    // Mutable, like the two fields below, because locking and the lazy catalogue read happen
    // inside the const translate().
    mutable QMutex m_mutex;
    // Starts at 1 rather than English because this translator is only installed for languages
    // after English. setInterfaceLanguage() always sets the real value before installing it.
    int m_language = 1;
    // True once a load of Qt's catalogue has been tried for the current language, whether it
    // succeeded or not.
    mutable bool m_qtRead = false;
    // Qt's catalogue for m_language, or null when it has not been read yet or could not be read.
    mutable std::unique_ptr<QTranslator> m_qt;
};

// The one installed translator and the language last set. -1 means setInterfaceLanguage() has not
// yet accepted any language.
struct Translators
{
    // Lives as long as the static below, so the address handed to installTranslator stays valid
    // until the program ends.
    ProgramTranslator own;
    int language = -1;
};

// Built on first use, which keeps the translator from being created before the application needs
// it.
Translators &translators()
{
    static Translators t;
    return t;
}

} // namespace

// Sets the language of the whole interface: the default locale for every later QLocale(), such as
// the dialogs' dates, and the translator for every tr() text.
void setInterfaceLanguage(int language)
{
    // An unknown number changes nothing, neither the locale nor the texts.
    if (!isLanguage(language))
        return;
    Translators &t = translators();
    // Asking for the current language again does nothing, so no language-change events are sent to
    // the widgets.
    if (t.language == language)
        return;
    t.language = language;
    // The locale is set before the translator is installed, so widgets that re-translate on the
    // language-change event also format numbers and dates the new way.
    QLocale::setDefault(QLocale(Languages[language].locale, Languages[language].territory));
    // Removed first, so the translator is never installed twice. Removing a translator that is not
    // installed has no effect, as on the first call.
    QCoreApplication::removeTranslator(&t.own);
    // For English the translator stays out, and its old language and catalogue are left as they
    // are until another language is chosen.
    if (language == 0)
        return; // the program and Qt speak English without help
    // Set while the translator is out of the application, so installing it starts the widgets'
    // re-translation with the new language already in place.
    t.own.setLanguage(language);
    QCoreApplication::installTranslator(&t.own);
}

// Before any language has been set the interface is taken as English, 0.
int interfaceLanguage()
{
    return translators().language < 0 ? 0 : translators().language;
}

// The program's own text for a language without going through the installed translator, so it can
// be asked for in a language other than the current one. For English, or for a message not in the
// table, the English source is returned; for example, ("DeviceFile", "Read error", 0) gives "Read
// error".
QString programMessage(const char *context, const char *source, int language)
{
    const char *text = lookUp(context, source, language);
    return QString::fromUtf8(text ? text : source);
}

} // namespace dunex::ui
