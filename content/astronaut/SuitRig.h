#pragma once
// Where the suit's moving parts sit under the astronaut model, for the builder and the animator's clips alike.
#include <string>

namespace content::suit {

/// Side 0 is the left, 1 the right: the bone name suffix and the sign of outward x.
inline const char* sideSuffix(int side) { return side == 0 ? ".L" : ".R"; }
inline float outward(int side) { return side == 0 ? -1.0f : 1.0f; }

inline const std::string kArmature = "Armature";
inline const std::string kHips = kArmature + "/Hips";
inline const std::string kSpine = kHips + "/Spine";
inline const std::string kChest = kSpine + "/Chest";

inline std::string upperArm(int s) { return kChest + "/Shoulder" + sideSuffix(s) + "/UpperArm" + sideSuffix(s); }
inline std::string lowerArm(int s) { return upperArm(s) + "/LowerArm" + sideSuffix(s); }
inline std::string hand(int s) { return lowerArm(s) + "/Hand" + sideSuffix(s); }
inline std::string upperLeg(int s) { return kHips + "/UpperLeg" + sideSuffix(s); }
inline std::string lowerLeg(int s) { return upperLeg(s) + "/LowerLeg" + sideSuffix(s); }

// The glove's jointed parts, children of the hand bone.
inline std::string fingersName(int s) { return std::string("fingers") + sideSuffix(s); }
inline std::string indexName(int s) { return std::string("index") + sideSuffix(s); }
inline std::string thumbName(int s) { return std::string("thumb") + sideSuffix(s); }
inline std::string fingers(int s) { return hand(s) + "/" + fingersName(s); }
inline std::string index(int s) { return hand(s) + "/" + indexName(s); }
inline std::string thumb(int s) { return hand(s) + "/" + thumbName(s); }

}  // namespace content::suit
