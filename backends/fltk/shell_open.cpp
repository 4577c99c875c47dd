#include "backends/fltk/shell_open.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "backends/fltk/internet_shortcut.h"
#include "text/cp1252_codec.h"

namespace backends {

namespace {

// Starts the program detached: an intermediate child starts it and exits at once, so the
// program is adopted by init and no zombie is left behind, whatever it does later.
void SpawnDetached(const char* program, const std::string& argument) {
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    if (fork() == 0) {
      closefrom(3);  // the X connection and any file stay ours
      char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()),
                            nullptr};
      execvp(program, argv);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void OpenInternetShortcut(std::string_view path) {
  const std::optional<std::string> url = ShortcutFileUrl(std::string(path));
  if (!url || !IsOpenableUrl(*url)) return;
  SpawnDetached("xdg-open", text::Cp1252ToUtf8(*url));
}

}  // namespace backends
