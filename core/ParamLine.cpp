#include "ParamLine.h"
