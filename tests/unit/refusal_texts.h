// The texts a refused name gets, as the player reads them (code page 1252), written out once
// for the tests that compare them.
#pragma once

#include <string>

namespace testing_support {

// A character the player can see, as the texts name it: between single low-high quotes.
inline std::string Shown(const std::string& character) {
  return "das Zeichen \x82" + character + "\x91";
}

// For a character that would end the name line or keep the name from the server.
inline std::string UnsafeRefusal(const std::string& character) {
  return "Der Name enth\xE4lt " + character +
         ". Ein Name darf keine Anf\xFChrungszeichen (\"), Backslashs (\\), Semikolons (;) "
         "oder Zeilenumbr\xFC"
         "che enthalten: Das Spiel w\xFCrde einen solchen Namen nicht \xFC"
         "bernehmen oder einen Teil davon als Befehl ausf\xFChren.";
}

// For a character outside printable ASCII, where the game is release 1.32 or later.
inline std::string OutsideStyleRefusal(const std::string& character) {
  return "Der Name enth\xE4lt " + character +
         ". Ab Version 1.32 erlaubt das Spiel in Namen nur die Buchstaben A bis Z (ohne Umlaute "
         "und \xDF), Ziffern, Leerzeichen und die Satz- und Sonderzeichen einer amerikanischen "
         "Tastatur. Heutige Server trennen die Verbindung zu einem Spieler, dessen Name ein "
         "anderes Zeichen enth\xE4lt, und \xE4ltere zeigen jedes dieser Zeichen als Punkt.";
}

inline const std::string kTooLongRefusal =
    "Der Name darf h\xF6"
    "chstens 1010 Zeichen lang sein; jeder Farbcode z\xE4hlt als zwei Zeichen, auch die "
    "Schlussfarbe Wei\xDF. Einen l\xE4ngeren Namen beh\xE4lt das Spiel nicht.";

}  // namespace testing_support
