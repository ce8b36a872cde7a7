import QtQuick
import Crovask.FrontEnd

// Three looks at the same cards: one of each, every copy, and the packs.
MenuDialog {
    id: library

    readonly property var browser: [distinct, everyCopy, null][views.value]

    function showDeck() {
        browser.ChangeDeck(decks.value)
        browser.OpenCurrentDeck()
    }

    function showView() {
        search.text = ""
        for (const view of [distinct, everyCopy])
            view.Deactivate()
        if (active && browser) {
            browser.ChangeDeck(decks.value)
            browser.Activate()
        }
    }

    anchors.fill: parent
    onActiveChanged: if (active) showView()

    MenuPage {
        titleKey: "menu_library"
        defaultSelected: library.browser ? decks : views
        onBack: library.OnBackPressed()

        actions: KeyedTabs {
            id: views

            width: 600
            keys: ["library_view_distinct", "library_view_copies", "library_view_packs"]
            turnsWithPages: false
            onEdited: library.showView()
        }

        Item {
            anchors.fill: parent
            visible: library.browser !== null

            KeyedTabs {
                id: decks

                width: parent.width
                keys: ["characters", "events", "locations", "encounters", "combat", "items", "powers"].map(deck => `library_${deck}`)
                turnsWithPages: false
                onEdited: library.showDeck()
            }

            LibraryCardCarousel {
                id: distinct

                anchors { fill: parent; topMargin: 80 }
                active: false
                carousel: dragged
                dialogAnimator: Fade { view: distinct }

                DraggableCardCarousel { id: dragged; width: parent.width; cardWidth: 370 }

                Label {
                    anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 12 }
                    text: [distinct.focussedCardText, distinct.deckCountText].filter(Boolean).join("   ·   ")
                    color: Theme.gold
                }
            }

            MyCollectionCardCarousel {
                id: everyCopy

                anchors { fill: parent; topMargin: 80 }
                active: false
                carousel: stepped
                dialogAnimator: Fade { view: everyCopy }

                CardCarousel { id: stepped; width: parent.width; cardWidth: 370 }
            }

            Label {
                anchors.centerIn: parent
                visible: library.browser?.noCardsFound ?? false
                key: "library_no_cards"
                size: Theme.fontLarge
                color: Theme.textMuted
                font.italic: true
            }

            TextField {
                id: search

                anchors.bottom: parent.bottom
                width: 360
                placeholderKey: "library_search"
                characterLimit: 30
                onEdited: text => library.browser.SetSearchTarget(text)
            }
        }

        PackViewer { anchors.fill: parent; active: library.browser === null }
    }

    component Fade: StateAnimator {
        id: fade

        property Item view

        parent: library

        AnimatorState { name: "Open"; duration: 0.2; Track { target: fade.view; property: "opacity"; from: 0; to: 1 } }
        AnimatorState { name: "Close"; duration: 0.1; Track { target: fade.view; property: "opacity"; to: 0 } }
    }
}
