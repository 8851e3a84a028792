#pragma once

/// The transcendental functions the game and Box2D use, computed to the same bits on every build:
/// in double, from IEEE +, −, ×, ÷ and square roots only, in one fixed order. The C libraries differ
/// (glibc against the browser's musl; glibc even picks other code by processor), and a recorded run
/// must play the same wherever it is replayed. libm_names.cpp gives these the C library's names, so
/// every caller gets them, Box2D's library included. Accurate to within an ulp of the float result.
namespace cr::portable {

float Sin(float x);
float Cos(float x);
void SinCos(float x, float& sine, float& cosine);
float Tan(float x);
float Atan2(float y, float x);
float Acos(float x);
float Exp(float x);
float Exp2(float x);
float Log2(float x);
float Hypot(float x, float y);

double Atan2(double y, double x);
double Hypot(double x, double y);

}  // namespace cr::portable
