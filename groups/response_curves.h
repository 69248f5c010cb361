#pragma once

#include <span>

// The frequency responses the graph draggers draw: pure functions of one frequency, in
// single precision, each giving dB. Frequencies are in Hz, bandwidths in octaves, lifts
// in dB. Any thread.

// The curves' frequency axis: n points from 20 Hz to 20 kHz, point i at 20 * q^i with
// q = exp(ln 1000 / (n - 1)). One point lies at 20 Hz; none at all for an empty span.
void curveFrequencies(std::span<float> points);

// A peaking band: boost and cut of the same size mirror each other in dB.
float peakResponse(float f, float fc, float bandwidth, float lift);
// A low shelf reaching the lift well below fc; a cut moves its corner down by the lift.
float lowShelfResponse(float f, float fc, float lift);
// A high shelf reaching the lift well above fc; a cut moves its corner up by the lift.
float highShelfResponse(float f, float fc, float lift);
// The filter's high-pass and low-pass sections, about -1.5 dB at their frequency.
float highPassResponse(float f, float fc);
float lowPassResponse(float f, float fc);
// The de-esser's band, 0 dB at its frequency.
float deEsserResponse(float f, float fc);

// The EQ's responses at every point of a frequency axis, into out (as long as points): the
// same values as above, with what depends on the band alone worked out once.
void peakResponses(std::span<const float> points, float fc, float bandwidth, float lift, std::span<float> out);
void lowShelfResponses(std::span<const float> points, float fc, float lift, std::span<float> out);
void highShelfResponses(std::span<const float> points, float fc, float lift, std::span<float> out);
