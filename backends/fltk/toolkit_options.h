// FLTK 1.3 reads its options (Fl::option) from ~/.fltk/fltk.org/fltk.prefs the first time a
// widget asks for one, and writes that file back, made anew where it was missing: every player
// would find it in their home after a first start. Tagsmith keeps no settings, so the toolkit
// must not leave any. (It writes its system-wide file, /etc/fltk/fltk.org/fltk.prefs, too: a
// place fixed in FLTK 1.3, which only root may write.)
#pragma once

namespace backends {

// Makes FLTK read its options now, with a home below which no file can be made, so that its
// write of the user's options fails for every user; the system-wide options still count.
// HOME is as it was afterwards. Call it before any widget is made.
void ReadToolkitOptionsLeavingNoFile();

}  // namespace backends
