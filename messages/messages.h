// Every text the user sees, in one place. The source is UTF-8; the compiler stores the
// literals in code page 1252 (-fexec-charset=CP1252), which is what the program works in.
#pragma once

#include <string_view>

#include "tagsmith_version.h"

namespace msg {

inline constexpr std::string_view kAppTitle = "Tagsmith V" TAGSMITH_VERSION_SHORT;

// Start-up
inline constexpr std::string_view kNoConfigFile =
    "Fehler beim laden von demoq3\\q3config.cfg bzw. baseq3\\q3config.cfg!";

// Saving the name
inline constexpr std::string_view kEnterNameFirst = "Bitte geben sie erst einen Namen ein!";
inline constexpr std::string_view kAddWhiteQuestion =
    "Der Name enthält nicht die Schlussfarbe Weiß! Soll sie hinzugefügt werden um "
    "Grafikfehler im Spiel zu vermeiden??";
inline constexpr std::string_view kQuestionCaption = "Frage";
inline constexpr std::string_view kNoTargetFile =
    "Fehler beim Schreiben auf Datenträger - Datei q3config.cfg konnte nicht verändert werden!";
inline constexpr std::string_view kNameSaved = "Name gespeichert!";
// A double quote or a line break (or NUL) would end the name early and let the rest of it run
// as console commands when the game reads the file; a backslash, a semicolon or a double quote
// makes the game leave the name out of the player's info.
inline constexpr std::string_view kNameRefused =
    "Der Name darf keine Anführungszeichen (\"), keine Backslashes (\\), keine Semikolons (;), "
    "keine Zeilenumbrüche und keine Nullzeichen enthalten!";
// The game reads at most 1013 bytes of a name; it would run the rest as console commands.
inline constexpr std::string_view kNameTooLong =
    "Der Name darf höchstens 1013 Zeichen lang sein (jeder Farbcode zählt als 2 Zeichen, auch "
    "die Schlussfarbe Weiß)! Das Spiel würde einen längeren Namen abschneiden.";
// In a game folder of release 1.32 or later the name may hold printable ASCII only.
inline constexpr std::string_view kNameNotPlainAscii =
    "Der Name enthält Umlaute, ß, andere Sonderzeichen oder Steuerzeichen! Das Spiel in diesem "
    "Ordner (Version 1.32 oder neuer) verträgt sie im Namen nicht: heutige Server werfen den "
    "Spieler damit hinaus, ältere zeigen jedes solche Zeichen als Punkt. Bitte nur Buchstaben "
    "ohne Umlaute, Ziffern und einfache Satzzeichen verwenden.";
// The game stops reading its configuration at a NUL byte; whatever follows it cannot be
// kept in the line list, so the user decides whether it may go.
inline constexpr std::string_view kDropAfterNulQuestion =
    "Die Datei q3config.cfg enthält ein Nullzeichen. Alles, was danach steht, liest das Spiel "
    "nicht und es geht beim Speichern verloren. Trotzdem speichern?";

// A save that was killed while it wrote the file in place left the file's old bytes in a copy
// beside it; the next start or save wrote them back, before it read the file.
inline constexpr std::string_view kInterruptedSaveUndone =
    "Ein unterbrochenes Speichern wurde rückgängig gemacht: Die Datei q3config.cfg hat wieder "
    "den Inhalt, den sie vor diesem Speichern hatte.";

// Errors of the file layer; %s is the path.
inline constexpr std::string_view kCannotOpen = "Datei %s kann nicht geöffnet werden";
inline constexpr std::string_view kCannotCreate = "Datei %s kann nicht erstellt werden";
inline constexpr std::string_view kWriteError = "Stream-Write-Fehler";
// What the error box says when a handler fails in a way nothing on its way names: for want
// of memory, or otherwise.
inline constexpr std::string_view kOutOfMemory = "Zu wenig Arbeitsspeicher";
inline constexpr std::string_view kUnknownError = "Unbekannter Fehler";

// Info, homepage, mail
inline constexpr std::string_view kInfoCaption = "Allgemeine Informationen:";
inline constexpr std::string_view kInfoText =
    "Tagsmith V" TAGSMITH_VERSION_SHORT " - (c) 1999 Kelvo - www.kelvo.example";
inline constexpr std::string_view kHomepageShortcut = "Kelvo-Homepage.url";
inline constexpr std::string_view kMailShortcut = "sendmail.url";
inline constexpr std::string_view kHomepageMissing = "Fehler beim Ausführen von Kelvo-Homepage.url";
inline constexpr std::string_view kMailMissing = "Fehler beim Ausführen von sendmail.url";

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
