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
#define TAGSMITH_MORE_PLACES "dann im Flatpak-Paket von ioquake3 (~/.var/app/org.ioquake3.ioquake3)"
#endif

namespace msg {

inline constexpr std::string_view kAppTitle = "Tagsmith V" TAGSMITH_VERSION_SHORT;

// Start-up
inline constexpr std::string_view kNoConfigFile =
    "Fehler beim laden von demoq3" TAGSMITH_PATH_SEPARATOR
    "q3config.cfg bzw. baseq3" TAGSMITH_PATH_SEPARATOR "q3config.cfg!";
// The line under it, followed by the places looked in beside the start folder (kListItem, a
// line each, in the order they were looked in), and after an empty line what the player can
// do: the game makes its file at its first start, in its home, or on Windows, for release 1.32
// and the older ones, below the folder it is installed in, where Tagsmith looks when started
// there. On Linux a game that keeps its file in its own folder is named on the command line.
inline constexpr std::string_view kAlsoLookedIn = "Tagsmith hat auch in diesen Ordnern gesucht:";
inline constexpr std::string_view kNoConfigFileAdviceWindows =
    "Starten Sie das Spiel einmal, damit es seine Datei anlegt, und dann Tagsmith erneut. "
    "Für Version 1.32 und ältere Versionen kopieren Sie tagsmith.exe in den Ordner des Spiels "
    "(den Ordner mit dem Unterordner baseq3) und starten Tagsmith dort.";
inline constexpr std::string_view kNoConfigFileAdviceLinux =
    "Starten Sie das Spiel einmal, damit es seine Datei anlegt, und dann Tagsmith erneut. Hat "
    "Ihr Spiel seine Datei in seinem eigenen Ordner, nennen Sie diesen Ordner beim Aufruf: "
    "tagsmith /pfad/zum/spiel";
#if defined(_WIN32)
inline constexpr std::string_view kNoConfigFileAdvice = kNoConfigFileAdviceWindows;
#else
inline constexpr std::string_view kNoConfigFileAdvice = kNoConfigFileAdviceLinux;
#endif
// An item of a list of folders or files, a line each; %s is the folder or file. The blank after
// the bullet does not break, so that a box that wraps a long path keeps the bullet with it.
inline constexpr std::string_view kListItem = "• %s";
inline constexpr std::string_view kAnd = " und ";

// The command line: tagsmith [GAME_FOLDER], tagsmith --help | --version. A line break follows
// each text where it is printed.
inline constexpr std::string_view kUsage =
    "Aufruf: tagsmith [SPIELORDNER]\n"
    "        tagsmith --help | --version\n"
    "\n"
    "Tagsmith trägt einen farbigen Spielernamen in die Datei q3config.cfg des Spiels\n"
    "ein. Es sucht die Datei im SPIELORDNER (ohne Angabe: im aktuellen Ordner) als\n"
    "demoq3" TAGSMITH_PATH_SEPARATOR "q3config.cfg oder baseq3" TAGSMITH_PATH_SEPARATOR
    "q3config.cfg, dann im Benutzerordner des Spiels\n"
    "(" TAGSMITH_GAME_HOMES "),\n" TAGSMITH_MORE_PLACES
    ".\n"
    "Haben Mods daneben eine eigene q3config.cfg, fragt Tagsmith, ob der Name auch\n"
    "dort gespeichert werden soll.\n"
    "\n"
    "  --help     diese Hilfe anzeigen\n"
    "  --version  die Version anzeigen";
inline constexpr std::string_view kVersion = "Tagsmith " TAGSMITH_VERSION;
// %s is the option, or the folder as it was given.
inline constexpr std::string_view kUnknownOption = "Unbekannte Option: %s\nHilfe: tagsmith --help";
inline constexpr std::string_view kTooManyArguments =
    "Zu viele Angaben: Tagsmith erwartet höchstens einen Spielordner.\nHilfe: tagsmith --help";
inline constexpr std::string_view kFolderMissing = "Den Spielordner %s gibt es nicht.";
inline constexpr std::string_view kNotAFolder = "%s ist kein Ordner.";
inline constexpr std::string_view kFolderNotEntered =
    "Der Spielordner %s kann nicht geöffnet werden.";

// The preview: the label before the name the game gives the player now, while the field is
// still as the window opened, and at the line's end the key that takes that name into the
// field; the second label where an autoexec.cfg sets the name at every start, so that the game
// takes that one, whatever q3config.cfg says.
inline constexpr std::string_view kCurrentNameLabel = "Jetzt:";
inline constexpr std::string_view kCurrentNameFromAutoexecLabel = "Jetzt (autoexec.cfg):";
inline constexpr std::string_view kTakeCurrentNameHint = "F2: übernehmen";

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
inline constexpr std::string_view kSavedInFolders = "Gespeichert in: %s";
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
    "übernehmen oder einen Teil davon als Befehl ausführen. Entfernen Sie das Zeichen und "
    "speichern Sie dann erneut.";
// %s is the longest name, in digits (the reason for the figure is at the constant it comes
// from): the game does not write a longer name back into its configuration, so the name would
// be gone after the game's next write of its settings.
inline constexpr std::string_view kNameTooLong =
    "Der Name ist zu lang: Er darf höchstens %s Zeichen haben, und jeder Farbcode zählt als "
    "zwei Zeichen, auch die Schlussfarbe Weiß. Einen längeren Namen behält das Spiel nicht. "
    "Kürzen Sie den Namen und speichern Sie dann erneut.";
// %s is the character refused. Where the game is release 1.32 or later the name may hold
// printable ASCII only: today's servers drop the player, older ones show a dot for each other
// byte. Printable ASCII is what a US keyboard types.
inline constexpr std::string_view kNameNotPlainAscii =
    "Der Name enthält %s. Ab Version 1.32 erlaubt das Spiel in Namen nur die Buchstaben A bis Z "
    "(ohne Umlaute und ß), Ziffern, Leerzeichen und die Satz- und Sonderzeichen einer "
    "amerikanischen Tastatur. Heutige Server trennen die Verbindung zu einem Spieler, dessen "
    "Name ein anderes Zeichen enthält, und ältere zeigen jedes dieser Zeichen als Punkt. "
    "Ersetzen Sie das Zeichen, etwa ä durch ae oder ß durch ss.";

// A character a refusal is about, as the object of "Der Name enthält …": between guillemets
// where the player can see it, in words where it shows as nothing or as a blank. The three signs
// kNameRefused lists are named as it names them, the sign in brackets after the word: a double
// quote between quotes could not be read.
inline constexpr std::string_view kCharacterShown = "das Zeichen »%s«";
inline constexpr std::string_view kDoubleQuote = "ein Anführungszeichen (\")";
inline constexpr std::string_view kBackslash = "einen Backslash (\\)";
inline constexpr std::string_view kSemicolon = "ein Semikolon (;)";
inline constexpr std::string_view kLineBreak = "einen Zeilenumbruch";
inline constexpr std::string_view kTabCharacter = "einen Tabulator";
inline constexpr std::string_view kEscapeCharacter = "ein ESC-Zeichen";
inline constexpr std::string_view kNoBreakSpace = "ein geschütztes Leerzeichen";
inline constexpr std::string_view kSoftHyphen = "einen bedingten Trennstrich";
inline constexpr std::string_view kControlCharacter = "ein Steuerzeichen";

// The game stops reading its configuration at a NUL byte; whatever follows it cannot be
// kept in the line list, so the user decides whether it may go. %s is kConfigFileName, or the
// file's full path where the save writes several files.
inline constexpr std::string_view kDropAfterNulQuestion =
    "Die Datei %s enthält ein Nullzeichen (NUL), an dem das Spiel das Lesen abbricht. Was "
    "danach steht, geht beim Speichern verloren. Möchten Sie trotzdem speichern?";
inline constexpr std::string_view kConfigFileName = "q3config.cfg";

// The game puts its whole configuration into its command buffer at once and skips a file that
// does not fit; %s are the size the file would have and the most the game runs, in bytes.
inline constexpr std::string_view kCommandBufferQuestion =
    "Die Datei q3config.cfg wäre nach dem Speichern %s Bytes groß. Das Spiel führt sie nur bis "
    "zu einer Größe von %s Bytes aus; eine größere Datei überspringt es ganz, und der Name und "
    "alle anderen Einstellungen wären im Spiel verloren. Löschen Sie vorher in der Datei, was "
    "Sie nicht mehr brauchen, etwa ältere Zeilen „set name“. Möchten Sie trotzdem speichern?";

// Before the save: the autoexec.cfg that the game runs right after q3config.cfg sets the name
// again at every start, and the game then keeps that name. %s are its path, the line's number
// and the name it sets; Tagsmith leaves that file as it is.
inline constexpr std::string_view kNameSetAtStartQuestion =
    "Beim Start setzt das Spiel den Namen noch einmal: Die Datei %s legt ihn in Zeile %s auf "
    "„%s“ fest. Mit diesem Namen spielen Sie dann, nicht mit dem gespeicherten. Damit der "
    "gespeicherte Name gilt, entfernen Sie diese Zeile; Tagsmith ändert diese Datei nicht. "
    "Möchten Sie trotzdem speichern?";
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

// Errors of the file layer; %s is the path. The error box adds the closing full stop.
inline constexpr std::string_view kCannotOpen = "Datei %s kann nicht geöffnet werden";
inline constexpr std::string_view kCannotCreate = "Datei %s kann nicht erstellt werden";
inline constexpr std::string_view kWriteError = "Stream-Write-Fehler";
// After kCannotCreate, which says what the platform always said, where the file is there but
// refuses to be written: read-only on Windows (its attribute), on Linux without the player's
// permission to write it, or on a file system mounted read-only.
#if defined(_WIN32)
inline constexpr std::string_view kWriteProtected =
    "Die Datei ist schreibgeschützt. Entfernen Sie in ihren Eigenschaften den Haken bei "
    "„Schreibgeschützt“ und speichern Sie dann erneut";
#else
inline constexpr std::string_view kWriteProtected =
    "Die Datei ist schreibgeschützt: Sie haben nicht das Recht, sie zu ändern";
#endif
// Another program holds the file (another Tagsmith window that does not let go, say): nothing
// is read or written, and a name waits for the next save.
inline constexpr std::string_view kHeldByAnotherProgram =
    "Datei %s wird gerade von einem anderen Programm benutzt. Schließen Sie das andere Programm, "
    "etwa ein zweites Fenster von Tagsmith, und versuchen Sie es dann erneut";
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
// Below the Info text, after an empty line: the file a save writes, after kInfoFile; or the
// files, a line each (kListItem; the first few, then a line of kMoreNames), under kInfoFiles;
// then the colour code.
inline constexpr std::string_view kInfoFile = "Datei: ";
inline constexpr std::string_view kInfoFiles = "Dateien:";
inline constexpr std::string_view kInfoCaretCodes =
    "Farbcodes: ^ und eine Ziffer (ab Version 1.32)";
inline constexpr std::string_view kInfoEscCodes =
    "Farbcodes: ESC und eine Ziffer (vor Version 1.32)";

// On Linux, where the desktop's opener (xdg-open) is missing or fails for a shortcut's address;
// Windows' shell says so itself. %s is the address.
inline constexpr std::string_view kAddressNotOpened =
    "Kein Programm hat die Adresse %s geöffnet. Legen Sie in den Einstellungen Ihres Desktops "
    "einen Standard-Webbrowser und ein Standard-E-Mail-Programm fest oder öffnen Sie die "
    "Adresse selbst.";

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
