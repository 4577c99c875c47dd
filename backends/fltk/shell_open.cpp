/*
 * Hands a shortcut's address to xdg-open and leaves the run's pipe with FLTK's loop, whose
 * callback collects the result.
 */
#include "backends/fltk/shell_open.h"

#include <FL/Fl.H>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backends/fltk/internet_shortcut.h"
#include "backends/fltk/opener_run.h"
#include "text/cp1252_codec.h"

namespace backends {

namespace {

// An opener's run that the toolkit's loop watches until its end is told.
struct Watched {
  OpenerRun run;
  std::string address;
  AddressNotOpened notOpened;
};

void OnOpenerEnded(int ending, void* data) {
  // Takes back the record released to add_fd, so it is freed on success and failure alike.
  const std::unique_ptr<Watched> watched(static_cast<Watched*>(data));
  // Must precede OpenerSucceeded, which closes this descriptor: the loop would otherwise keep
  // polling a closed or reused number.
  Fl::remove_fd(ending);
  if (!OpenerSucceeded(watched->run)) watched->notOpened(watched->address);
}

}  // namespace

void OpenInternetShortcut(std::string_view path, AddressNotOpened notOpened) {
  const std::optional<std::string> url = ShortcutFileUrl(std::string(path));
  if (!url || !IsOpenableUrl(*url)) return;
  const std::optional<OpenerRun> run = StartOpener("xdg-open", text::Cp1252ToUtf8(*url));
  if (!run) {
    // No pipe or process could be made, so the caller is told before this function returns.
    notOpened(*url);
    return;
  }
  auto watched = std::make_unique<Watched>(Watched{*run, *url, std::move(notOpened)});
  Fl::add_fd(run->ending, FL_READ, OnOpenerEnded, watched.release());
}

}  // namespace backends
