// The texts a refused name gets, as the player reads them (code page 1252), written out once
// for the tests that compare them.
#pragma once

#include <string>

namespace testing_support {

// A character the player can see, as the texts name it: between guillemets.
inline std::string Shown(const std::string& character) {
  return "das Zeichen \xBB" + character + "\xAB";
}

// The three signs the refusal of an unsafe character lists, named as the list names them.
inline const std::string kSemicolonNamed = "ein Semikolon (;)";
inline const std::string kBackslashNamed = "einen Backslash (\\)";
inline const std::string kDoubleQuoteNamed = "ein Anf\xFChrungszeichen (\")";

// For a character that would end the name line or keep the name from the server.
inline std::string UnsafeRefusal(const std::string& character) {
  return "Der Name enth\xE4lt " + character +
         ". Ein Name darf keine Anf\xFChrungszeichen (\"), Backslashs (\\), Semikolons (;) "
         "oder Zeilenumbr\xFC"
         "che enthalten: Das Spiel w\xFCrde einen solchen Namen nicht \xFC"
         "bernehmen oder einen Teil davon als Befehl ausf\xFChren. Entfernen Sie das Zeichen "
         "und speichern Sie dann erneut.";
}

// For a character outside printable ASCII, where the game is release 1.32 or later.
inline std::string OutsideStyleRefusal(const std::string& character) {
  return "Der Name enth\xE4lt " + character +
         ". Ab Version 1.32 erlaubt das Spiel in Namen nur die Buchstaben A bis Z (ohne Umlaute "
         "und \xDF), Ziffern, Leerzeichen und die Satz- und Sonderzeichen einer amerikanischen "
         "Tastatur. Heutige Server trennen die Verbindung zu einem Spieler, dessen Name ein "
         "anderes Zeichen enth\xE4lt, und \xE4ltere zeigen jedes dieser Zeichen als Punkt. "
         "Ersetzen Sie das Zeichen, etwa \xE4 durch ae oder \xDF durch ss.";
}

inline const std::string kTooLongRefusal =
    "Der Name ist zu lang: Er darf h\xF6"
    "chstens 1010 Zeichen haben, und jeder Farbcode z\xE4hlt als zwei Zeichen, auch die "
    "Schlussfarbe Wei\xDF. Einen l\xE4ngeren Namen beh\xE4lt das Spiel nicht. K\xFCrzen Sie den "
    "Namen und speichern Sie dann erneut.";

}  // namespace testing_support
