#pragma once

// What a second copy of the game tells the player when another window or tab already owns the
// player's data folder: a second start on the desktop shows it and exits without writing; a second
// tab in the browser shows it and waits until the first one closes.
inline constexpr const char16_t* kGameOpenElsewhere =
    u"تاورو هم‌اکنون در پنجره یا زبانهٔ دیگری باز است.";
