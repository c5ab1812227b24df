// vektool's commands on page files: templates and the integrity comment.
#pragma once

// Runs the command named by argv[1] when it is one of these; returns -1 when
// argv[1] names none of them.
int RunPageCommand(int argc, char** argv);

// Lines for the usage text.
const char* PageCommandsUsage();
