// A paste that X11 sends in parts is refused whole, before FLTK sees it.
//
// An owner of the clipboard hands a large text over in parts (X11's INCR transfer): xclip from
// 1 MiB on. FLTK 1.3.8, Debian 12's, receives such a transfer with code that writes outside its
// buffer and ends the program (FLTK's issue #451, mended in 1.3.9), before the field's own
// handler runs. No name needs that much: the longest one that can be saved has
// name::kMaxNameBytes, about a thousand bytes. So a paste sent in parts is refused, whatever its
// size, with the beep the field gives any paste it refuses, and the field keeps its text. A
// paste sent at once (from xclip, up to just under 1 MiB) still arrives whole, and the save
// words why so long a name is refused.
//
// The refused parts are taken off the window unread as they come, so that the owner finishes
// its transfer and serves the next paste; that stops early should another program take over the
// clipboard meanwhile.
#pragma once

#include <optional>

namespace backends {

class PasteInPartsRefusal {
 public:
  // Sees every X event before FLTK does, for as long as it lives.
  PasteInPartsRefusal();
  ~PasteInPartsRefusal();
  PasteInPartsRefusal(const PasteInPartsRefusal&) = delete;
  PasteInPartsRefusal& operator=(const PasteInPartsRefusal&) = delete;

 private:
  // FLTK's system handler: non-zero when the event was taken here, and FLTK is not to see it.
  static int OnXEvent(void* event, void* self) noexcept;

  // The refused transfer whose parts are being taken away, by its X ids: the window and the
  // property its parts come in, the selection, and the owner that sends them.
  struct Refused {
    unsigned long window;
    unsigned long property;
    unsigned long selection;
    unsigned long owner;
  };
  std::optional<Refused> refused_;
};

}  // namespace backends
