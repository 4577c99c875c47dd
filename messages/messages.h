// Every text the user sees, in one place. The source is UTF-8; the compiler stores the
// literals in code page 1252 (-fexec-charset=CP1252), which is what the program works in.
#pragma once

#include <string_view>

#include "tagsmith_version.h"

// The paths the texts name are written as the system writes them: with the backslash on
// Windows, with '/' elsewhere.
#if defined(_WIN32)
#define TAGSMITH_PATH_SEPARATOR "\\"
#define TAGSMITH_GAME_HOMES "%APPDATA%\\Quake3"
#define TAGSMITH_MORE_PLACES "dann in den Installationen von Steam, GOG und dem Microsoft Store"
#else
#define TAGSMITH_PATH_SEPARATOR "/"
#define TAGSMITH_GAME_HOMES "~/.config/Quake3 oder ~/.q3a"
#define TAGSMITH_MORE_PLACES "dann im Flatpak-Paket (~/.var/app/org.ioquake3.ioquake3)"
#endif

namespace msg {

inline constexpr std::string_view kAppTitle = "Tagsmith V" TAGSMITH_VERSION_SHORT;

// Start-up
inline constexpr std::string_view kNoConfigFile =
    "Fehler beim laden von demoq3" TAGSMITH_PATH_SEPARATOR
    "q3config.cfg bzw. baseq3" TAGSMITH_PATH_SEPARATOR "q3config.cfg!";
// The line under it, followed by the places looked in beside the start folder (kLookedInFolder,
// a line each, in the order they were looked in); the game makes its file in one of them at
// its first start.
inline constexpr std::string_view kAlsoLookedIn =
    "Auch gesucht in diesen Ordnern; in einem davon legt das Spiel die Datei bei seinem ersten "
    "Start an:";
// %s is the folder; the blank after the bullet does not break, so that a box that wraps a long
// path keeps the bullet with it.
inline constexpr std::string_view kLookedInFolder = "• %s";
inline constexpr std::string_view kAnd = " und ";

// The command line: tagsmith [GAME_FOLDER], tagsmith --help | --version. A line break follows
// each text where it is printed.
inline constexpr std::string_view kUsage =
    "Aufruf: tagsmith [SPIELORDNER]\n"
    "        tagsmith --help | --version\n"
    "\n"
    "Tagsmith schreibt einen farbigen Spielernamen in die Datei q3config.cfg des Spiels.\n"
    "Es sucht sie im Spielordner (ohne Angabe: im aktuellen Ordner) als\n"
    "demoq3" TAGSMITH_PATH_SEPARATOR "q3config.cfg oder baseq3" TAGSMITH_PATH_SEPARATOR
    "q3config.cfg, sonst im Benutzerordner des Spiels\n"
    "(" TAGSMITH_GAME_HOMES "),\n" TAGSMITH_MORE_PLACES
    ".\n"
    "Mods daneben mit eigener q3config.cfg bekommen den Namen auf Nachfrage auch.\n"
    "\n"
    "  --help     diese Hilfe anzeigen\n"
    "  --version  die Version anzeigen";
inline constexpr std::string_view kVersion = "Tagsmith " TAGSMITH_VERSION;
// %s is the option, or the folder as it was given.
inline constexpr std::string_view kUnknownOption = "Unbekannte Option: %s\nHilfe: tagsmith --help";
inline constexpr std::string_view kTooManyArguments =
    "Zu viele Angaben: Tagsmith nimmt nur einen Spielordner.\nHilfe: tagsmith --help";
inline constexpr std::string_view kFolderMissing = "Den Spielordner %s gibt es nicht.";
inline constexpr std::string_view kNotAFolder = "%s ist kein Ordner.";
inline constexpr std::string_view kFolderNotEntered =
    "Der Spielordner %s kann nicht geöffnet werden.";

// The preview: the label before the name the game gives the player now, while the field is
// still as the window opened; the second where an autoexec.cfg sets it at every start, so that
// the game takes that one, whatever q3config.cfg says.
inline constexpr std::string_view kCurrentNameLabel = "Jetzt:";
inline constexpr std::string_view kCurrentNameFromAutoexecLabel = "Jetzt (autoexec.cfg):";

// Saving the name
inline constexpr std::string_view kEnterNameFirst = "Bitte geben sie erst einen Namen ein!";
inline constexpr std::string_view kAddWhiteQuestion =
    "Der Name enthält nicht die Schlussfarbe Weiß! Soll sie hinzugefügt werden um "
    "Grafikfehler im Spiel zu vermeiden??";
// The running game writes its whole configuration anew whenever a saved setting changes.
inline constexpr std::string_view kGameRunningQuestion =
    "Das Spiel läuft gerade. Es schreibt seine Datei q3config.cfg selbst neu und würde den "
    "Namen dabei wieder löschen. Bitte beenden Sie zuerst das Spiel. Trotzdem jetzt speichern?";
inline constexpr std::string_view kQuestionCaption = "Frage";
inline constexpr std::string_view kNoTargetFile =
    "Fehler beim Schreiben auf Datenträger - Datei q3config.cfg konnte nicht verändert werden!";
inline constexpr std::string_view kNameSaved = "Name gespeichert!";
// After a save into several files, below kNameSaved: the folders of the files saved, as a
// list (%s), the last joined by kAnd, the others by commas.
inline constexpr std::string_view kSavedInFolders = "In: %s";
// A list of names ends in this after the first few, so that a box of thousands of them fits on
// the screen: %s is the number of names left out, in digits.
inline constexpr std::string_view kMoreNames = "%s weitere";
// Mods beside the file found hold files of their own, which the game reads instead of it while
// the mod is played. The first %s is the mod (the list of mods), the second the folder of the
// file found.
inline constexpr std::string_view kOneModQuestion =
    "Die Mod %s hat eine eigene Datei q3config.cfg. Wenn Sie diese Mod spielen, liest das Spiel "
    "nur diese Datei und nicht die in %s. Soll der Name auch dort gespeichert werden?";
inline constexpr std::string_view kModsQuestion =
    "Die Mods %s haben eigene Dateien q3config.cfg. Wenn Sie eine dieser Mods spielen, liest das "
    "Spiel nur deren Datei und nicht die in %s. Soll der Name auch dort gespeichert werden?";
// The refusals of a name; %s is the character refused, in one of the words further down.
//
// A double quote or a line break (or NUL) would end the name early and let the rest of it run
// as console commands when the game reads the file; a backslash, a semicolon or a double quote
// makes the game leave the name out of the player's info. No player can type a NUL, so the
// list leaves it out.
inline constexpr std::string_view kNameRefused =
    "Der Name enthält %s. Ein Name darf keine Anführungszeichen (\"), Backslashs (\\), "
    "Semikolons (;) oder Zeilenumbrüche enthalten: Das Spiel würde einen solchen Namen nicht "
    "übernehmen oder einen Teil davon als Befehl ausführen.";
// %s is the longest name, in digits (the reason for the figure is at the constant it comes
// from): the game does not write a longer name back into its configuration, so the name would
// be gone after the game's next write of its settings.
inline constexpr std::string_view kNameTooLong =
    "Der Name darf höchstens %s Zeichen lang sein; jeder Farbcode zählt als zwei Zeichen, auch "
    "die Schlussfarbe Weiß. Einen längeren Namen behält das Spiel nicht.";
// %s is the character refused. Where the game is release 1.32 or later the name may hold
// printable ASCII only: today's servers drop the player, older ones show a dot for each other
// byte. Printable ASCII is what a US keyboard types.
inline constexpr std::string_view kNameNotPlainAscii =
    "Der Name enthält %s. Ab Version 1.32 erlaubt das Spiel in Namen nur die Buchstaben A bis Z "
    "(ohne Umlaute und ß), Ziffern, Leerzeichen und die Satz- und Sonderzeichen einer "
    "amerikanischen Tastatur. Heutige Server trennen die Verbindung zu einem Spieler, dessen "
    "Name ein anderes Zeichen enthält, und ältere zeigen jedes dieser Zeichen als Punkt.";

// A character a refusal is about, as the object of "Der Name enthält …": shown between single
// quotes where the player can see it, named in words where it shows as nothing or as a blank.
inline constexpr std::string_view kCharacterShown = "das Zeichen ‚%s‘";
inline constexpr std::string_view kLineBreak = "einen Zeilenumbruch";
inline constexpr std::string_view kTabCharacter = "einen Tabulator";
inline constexpr std::string_view kEscapeCharacter = "ein Escape-Zeichen";
inline constexpr std::string_view kNoBreakSpace = "ein geschütztes Leerzeichen";
inline constexpr std::string_view kSoftHyphen = "einen bedingten Trennstrich";
inline constexpr std::string_view kControlCharacter = "ein Steuerzeichen";

// The game stops reading its configuration at a NUL byte; whatever follows it cannot be
// kept in the line list, so the user decides whether it may go. %s is kConfigFileName, or the
// file's full path where the save writes several files.
inline constexpr std::string_view kDropAfterNulQuestion =
    "Die Datei %s enthält ein Steuerzeichen, an dem das Spiel das Lesen abbricht. Was "
    "danach steht, geht beim Speichern verloren. Möchten Sie trotzdem speichern?";
inline constexpr std::string_view kConfigFileName = "q3config.cfg";

// The game puts its whole configuration into its command buffer at once and skips a file that
// does not fit; %s are the size the file would have and the most the game runs, in bytes.
inline constexpr std::string_view kCommandBufferQuestion =
    "Die Datei q3config.cfg wäre nach dem Speichern %s Bytes groß. Das Spiel führt sie nur bis "
    "zu einer Größe von %s Bytes aus; eine größere Datei überspringt es ganz, und der Name und "
    "alle anderen Einstellungen wären im Spiel verloren. Möchten Sie trotzdem speichern?";

// Before the save: the autoexec.cfg that the game runs right after q3config.cfg sets the name
// again at every start, and the game then keeps that name. %s are its path, the line's number
// and the name it sets; Tagsmith leaves that file as it is.
inline constexpr std::string_view kNameSetAtStartQuestion =
    "Beim Start setzt das Spiel den Namen noch einmal: Die Datei %s legt ihn in Zeile %s auf "
    "„%s“ fest. Mit diesem Namen spielen Sie dann, nicht mit dem gespeicherten, bis diese Zeile "
    "entfernt ist. Tagsmith ändert diese Datei nicht. Möchten Sie trotzdem speichern?";
// The same where the autoexec.cfg lies behind a link that another user could have put there
// or changed: Tagsmith does not read it, while the game runs it. %s is its path.
inline constexpr std::string_view kUnreadAutoexecQuestion =
    "Die Datei %s ist eine Verknüpfung, die ein anderer Benutzer angelegt oder geändert haben "
    "kann. Tagsmith liest sie deshalb nicht. Das Spiel führt sie aber bei jedem Start aus; legt "
    "sie den Namen fest, spielen Sie mit diesem und nicht mit dem gespeicherten. Möchten Sie "
    "trotzdem speichern?";

// A save that was killed while it wrote the file in place left the file's old bytes in a copy
// beside it; the next start or save wrote them back, before it read the file.
inline constexpr std::string_view kInterruptedSaveUndone =
    "Ein unterbrochenes Speichern wurde rückgängig gemacht: Die Datei q3config.cfg hat wieder "
    "den Inhalt, den sie vor diesem Speichern hatte.";

// Errors of the file layer; %s is the path.
inline constexpr std::string_view kCannotOpen = "Datei %s kann nicht geöffnet werden";
inline constexpr std::string_view kCannotCreate = "Datei %s kann nicht erstellt werden";
inline constexpr std::string_view kWriteError = "Stream-Write-Fehler";
// Another program holds the file (another Tagsmith window that does not let go, say): nothing
// is read or written, and a name waits for the next save.
inline constexpr std::string_view kHeldByAnotherProgram =
    "Datei %s wird gerade von einem anderen Programm benutzt";
// What the error box says when a handler fails in a way nothing on its way names: for want
// of memory, or otherwise.
inline constexpr std::string_view kOutOfMemory = "Zu wenig Arbeitsspeicher";
inline constexpr std::string_view kUnknownError = "Unbekannter Fehler";

// Info, homepage, mail
inline constexpr std::string_view kInfoCaption = "Allgemeine Informationen:";
inline constexpr std::string_view kInfoText =
    "Tagsmith V" TAGSMITH_VERSION_SHORT " – © 1999 Kelvo – www.kelvo.example";
inline constexpr std::string_view kHomepageShortcut = "Kelvo-Homepage.url";
inline constexpr std::string_view kMailShortcut = "sendmail.url";
inline constexpr std::string_view kHomepageMissing = "Fehler beim Ausführen von Kelvo-Homepage.url";
inline constexpr std::string_view kMailMissing = "Fehler beim Ausführen von sendmail.url";
// Below the Info text, after an empty line: each file a save writes, a line each (the first
// few, then a line of kMoreNames), and the colour code.
inline constexpr std::string_view kInfoFile = "Datei: ";
inline constexpr std::string_view kInfoCaretCodes =
    "Farbcodes: ^ und eine Ziffer (Spielversion 1.32 und neuer)";
inline constexpr std::string_view kInfoEscCodes =
    "Farbcodes: ESC und eine Ziffer (Spielversionen vor 1.32)";

// The text on the bottom row's buttons.
inline constexpr std::string_view kQuitCaption = "Beenden";
inline constexpr std::string_view kInfoButtonCaption = "Info";
inline constexpr std::string_view kHomepageCaption = "Homepage";
inline constexpr std::string_view kMailCaption = "eMail";
inline constexpr std::string_view kSaveCaption = "Speichern";

// The buttons of the Linux build's own dialogs (the Windows message box brings its own).
inline constexpr std::string_view kOkButton = "OK";
inline constexpr std::string_view kYesButton = "Ja";
inline constexpr std::string_view kNoButton = "Nein";

}  // namespace msg
