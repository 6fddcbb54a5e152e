// Where the practice stage's blackboards stand: along the course, in the units of TotalDistance,
// and on the screen from the top. Each picture is drawn centred there at 0.8.
#pragma once

struct Blackboard {
    int CourseX;
    int ScreenY;
};

inline constexpr Blackboard Blackboards[6] = {{1420, 160}, {2210, 130}, {2905, 360},
                                              {960, 240},  {3200, 180}, {3570, 180}};
inline constexpr double BlackboardScale = 0.8;
