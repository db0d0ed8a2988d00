#ifndef MBKIT_MBKIT_H
#define MBKIT_MBKIT_H

/* mbkit: every family header. Include this one, or only the families you use. */

#include "mbkit/export.h"
#include "mbkit/wintypes.h"

#include "mbkit/mode.h"
#include "mbkit/codeset.h"
#include "mbkit/convert.h"
#include "mbkit/legacy.h"
#include "mbkit/mbstring.h"
#include "mbkit/mime.h"
#include "mbkit/numeric.h"
#include "mbkit/print.h"
#include "mbkit/scan.h"
#include "mbkit/numparse.h"
#include "mbkit/clock.h"
#include "mbkit/osthread.h"
#include "mbkit/osbridge.h"
#include "mbkit/osruntime.h"
#include "mbkit/zblob.h"
#include "mbkit/defrename.h"
#include "mbkit/plist.h"
#include "mbkit/txt.h"
#include "mbkit/companions.h"

#endif /* MBKIT_MBKIT_H */
