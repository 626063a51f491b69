#pragma once
// The quit action of the start-up's message boxes; the game logic may call it too.
class AppExit {
public:
    // Quits the application through the engine (at the end of the frame).
    static void Exit();
};
