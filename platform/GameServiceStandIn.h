#pragma once
#include <string>
#include <vector>

class GameService;

// What the game service stand-in draws: the sign-in dialog it asks before a sign-in, and the
// service's own achievements and leaderboards screens, above the game on a layer and camera
// of its own (below the ad overlay). While one is up the App is covered, as by the service's
// activity on a phone. Names and descriptions come from the service's catalogue,
// data/Config/gameservice_catalogue.json (the console's configuration of the ids the game uses).
class GameServiceStandIn {
public:
    static constexpr int kOverlayLayer = 28;
    enum class Screen { None, SignIn, Achievements, Leaderboards };

    // the service asks the player through the dialog before it signs in
    static void Install(GameService& service);
    static void ShowScreen(bool achievements);
    static Screen Showing();
    static void Answer(bool signIn);  // the dialog's buttons
    static void PressClose();         // the screens' close button

    struct Achievement {
        std::string id, title, description;
        int points = 0;
    };
    struct Board {
        std::string id, title;
        bool madeUpPlayers = false;  // the made-up players have scores on it (the weekly ranking)
    };
    static std::vector<Achievement> Achievements();
    static std::vector<Board> Leaderboards();
};
