#include "gauge_widget.h"
