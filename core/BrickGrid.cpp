#include "BrickGrid.h"
