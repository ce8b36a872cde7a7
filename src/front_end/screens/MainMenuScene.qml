import QtQuick
import Crovask.FrontEnd

// The screens of the main menu, and every way from one to another.
Scene {
    ScenePlaylist { playlistName: "menu" }
    NightBackdrop { anchors.fill: parent; moonlight: title.opacity }
    Director { id: transitions }
    LiveOpsSSO { id: liveOpsSignIn }
    LiveOpsStats { signIn: liveOpsSignIn }
    LiveOpsRanks { id: liveOpsRanks; signIn: liveOpsSignIn }
    LiveOpsChallenges { id: liveOpsChallenges; signIn: liveOpsSignIn; ranks: liveOpsRanks }
    LiveOpsProfilePictureDownloader { id: liveOpsAvatars; signIn: liveOpsSignIn }

    TitleDialog {
        id: title

        director: transitions
        toGameMode: DialogTransition { from: title; to: gameMode }
        toLibrary: DialogTransition { from: title; to: library }
        toLeaderboard: DialogTransition { from: title; to: leaderboard }
        toProfile: DialogTransition { from: title; to: profile }
        toSettings: DialogTransition { from: title; to: settings }
        toLearn: DialogTransition { from: title; to: learn }
        onBegun: fromTitle.OnClick()

        ToLocalGame { id: fromTitle; dialog: title }
    }

    GameModeDialog {
        id: gameMode

        active: false
        director: transitions
        backTransition: DialogTransition { from: gameMode; to: title }
        connector: online
        onLocalGameChosen: fromGameMode.OnClick()

        ToLocalGame { id: fromGameMode; dialog: gameMode }
        ConnectToLobbyAndTransition { id: online; dialog: gameMode; signIn: liveOpsSignIn; toLobby: DialogTransition { from: gameMode; to: lobby } }
    }

    LobbyDialog {
        id: lobby

        active: false
        director: transitions
        backTransition: DialogTransition { from: lobby; to: gameMode }
        toRoomConfig: DialogTransition { from: lobby; to: roomSetUp }
        notifier: networkNotices
    }

    RoomSetupDialog {
        id: roomSetUp

        active: false
        director: transitions
        backTransition: DialogTransition { from: roomSetUp; to: lobby }
        toTitle: DialogTransition { from: roomSetUp; to: title }
        notifier: networkNotices
    }

    LoadDialog {
        id: load

        active: false
        director: transitions
        backTransition: DialogTransition { from: load; to: gameMode }
        toGameConfig: DialogTransition { from: load; to: setUp }
    }

    GameConfigDialog {
        id: setUp

        active: false
        director: transitions
        backTransitionSwitcher: fromSetUp

        SaveFilesPresentConditionalTransitionSwitch {
            id: fromSetUp

            dialog: setUp
            trueTransition: DialogTransition { from: setUp; to: load }
            falseTransition: DialogTransition { from: setUp; to: gameMode }
        }
    }

    LearnToPlayDialog {
        id: learn

        active: false
        director: transitions
        backTransition: DialogTransition { from: learn; to: title }
    }

    CardLibraryDialog {
        id: library

        active: false
        director: transitions
        backTransition: DialogTransition { from: library; to: title }
    }

    LeaderboardDialog {
        id: leaderboard

        active: false
        director: transitions
        backTransition: DialogTransition { from: leaderboard; to: title }
    }

    ProfileDialog {
        id: profile

        active: false
        signIn: liveOpsSignIn
        ranks: liveOpsRanks
        challenges: liveOpsChallenges
        avatars: liveOpsAvatars
        director: transitions
        backTransition: DialogTransition { from: profile; to: title }
    }

    SettingsDialog {
        id: settings

        active: false
        director: transitions
        backTransition: DialogTransition { from: settings; to: title }
    }

    LiveOpsNewsModal { signIn: liveOpsSignIn; over: title }
    GameInviteNotice { screens: [title, gameMode] }

    NotificationDialogController {}
    NotificationBar { id: networkNotices }
    LiveOpsDebugWindow { signIn: liveOpsSignIn }

    component ToLocalGame: SaveFilesPresentConditionalTransitionSwitch {
        id: fork

        trueTransition: DialogTransition { from: fork.dialog; to: load }
        falseTransition: DialogTransition { from: fork.dialog; to: setUp }
    }
}
