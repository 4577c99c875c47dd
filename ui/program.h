#pragma once

#include "app/backend.h"

// Sets the application's title and creates the main window on the backend.
void StartTagsmith(app::Backend& backend);

// Starts Tagsmith and runs its message loop until it ends. Returns the exit code.
int RunTagsmith(app::Backend& backend);
