#pragma once
// Everything a screen needs to define, lay out and preview a report.
#include "report/definition.h"
#include "report/document.h"
#include "report/pieces.h"
#include "report/preview.h"
#include "report/listreport.h"
