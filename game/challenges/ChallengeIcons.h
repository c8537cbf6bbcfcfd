#pragma once
// The challenge modes' pictures, drawn in code into the shared sprite
// factory: "ChallengeClock" (Time Rush), "ChallengeBox" (Color Box),
// "ChallengeChest" and "ChallengeKey" (Treasure Hunt), "ChallengeFriends"
// (Playmate), "LuckyWheelIcon" and "WheelPointer".
namespace game {

void AddChallengeIcons();

}  // namespace game
