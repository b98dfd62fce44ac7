#pragma once
// A sound: mono float PCM, shared between the clip library and every voice playing it.
#include <memory>
#include <string>
#include <vector>

namespace eng {

inline constexpr int audioSampleRate = 44100;  // Hz: every synthesized clip and the mixer output

struct AudioClip {
    std::string name;
    std::vector<float> samples;        // mono, within [-1, 1]
    int sampleRate = audioSampleRate;  // Hz

    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }  // seconds
};

// Clips never change once made, so sharing them between threads needs no lock.
using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef makeClip(std::string name, std::vector<float> samples, int sampleRate = audioSampleRate) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(samples), sampleRate});
}

}  // namespace eng
