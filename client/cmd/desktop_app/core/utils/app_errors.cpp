#include "core/utils/app_errors.h"
