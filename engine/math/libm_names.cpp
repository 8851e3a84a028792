// The C library's names for the functions of portable_math.h. Defined in the program, they stand in
// for libm's for every caller: the game's own code, glm, the browser build's static libraries and,
// on the desktop, Debian's Box2D library, whose calls the dynamic linker binds to the program's
// definitions before libm's. No math header here: its declarations would not match these.
#include "engine/math/portable_math.h"

extern "C" {

float sinf(float x) { return cr::portable::Sin(x); }
float cosf(float x) { return cr::portable::Cos(x); }
void sincosf(float x, float* sine, float* cosine) { cr::portable::SinCos(x, *sine, *cosine); }
float tanf(float x) { return cr::portable::Tan(x); }
float atan2f(float y, float x) { return cr::portable::Atan2(y, x); }
float acosf(float x) { return cr::portable::Acos(x); }
float expf(float x) { return cr::portable::Exp(x); }
float exp2f(float x) { return cr::portable::Exp2(x); }
float log2f(float x) { return cr::portable::Log2(x); }
float hypotf(float x, float y) { return cr::portable::Hypot(x, y); }
double atan2(double y, double x) { return cr::portable::Atan2(y, x); }
double hypot(double x, double y) { return cr::portable::Hypot(x, y); }

}  // extern "C"
