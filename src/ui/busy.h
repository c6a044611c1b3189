#pragma once

// Shows the busy cursor while a statement runs (installed once at start).
void installBusyCursor();
