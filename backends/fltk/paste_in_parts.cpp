#include "backends/fltk/paste_in_parts.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

namespace backends {

namespace {

struct PropertyHead {
  Atom type;            // None when the property is not there
  unsigned long bytes;  // how long its value is
};

// A property's type and length, read without its value.
PropertyHead HeadOf(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long bytes = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                         &items, &bytes, &value) != Success) {
    return {None, 0};
  }
  if (value != nullptr) XFree(value);
  return {type, bytes};
}

}  // namespace

PasteInPartsRefusal::PasteInPartsRefusal() { Fl::add_system_handler(OnXEvent, this); }

PasteInPartsRefusal::~PasteInPartsRefusal() { Fl::remove_system_handler(OnXEvent); }

int PasteInPartsRefusal::OnXEvent(void* event, void* self) noexcept {
  const XEvent& x = *static_cast<const XEvent*>(event);
  std::optional<Refused>& refused = static_cast<PasteInPartsRefusal*>(self)->refused_;

  // The owner's answer to a paste: in parts when its property's type is INCR.
  if (x.type == SelectionNotify) {
    const XSelectionEvent& answer = x.xselection;
    if (answer.property == None) return 0;
    if (HeadOf(answer.display, answer.requestor, answer.property).type !=
        XInternAtom(answer.display, "INCR", False)) {
      return 0;
    }
    refused = Refused{answer.requestor, answer.property, answer.selection,
                      XGetSelectionOwner(answer.display, answer.selection)};
    // Taking the property away asks the owner for the first part.
    XDeleteProperty(answer.display, answer.requestor, answer.property);
    fl_beep();
    return 1;
  }

  // A part of the refused transfer, or its taking away: each part is taken away unread, which
  // asks for the next, until the empty part that ends the transfer.
  if (x.type == PropertyNotify && refused) {
    const XPropertyEvent& change = x.xproperty;
    if (change.window != refused->window || change.atom != refused->property) return 0;
    if (change.state != PropertyNewValue) return 1;
    if (XGetSelectionOwner(change.display, refused->selection) != refused->owner) {
      refused.reset();  // another owner's answer to a later paste: FLTK's to read
      return 0;
    }
    const bool last = HeadOf(change.display, change.window, change.atom).bytes == 0;
    XDeleteProperty(change.display, change.window, change.atom);
    if (last) refused.reset();
    return 1;
  }
  return 0;
}

}  // namespace backends
