#pragma once
class TDM;
class TFkavero;

// Creates every subsystem's screens and plugs them into the main window: one
// line per subsystem, each calling that subsystem's own wiring function. The
// program and the tests both start from here.
void plugEverySubsystem(TDM &dm, TFkavero *main);
