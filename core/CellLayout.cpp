#include "CellLayout.h"
