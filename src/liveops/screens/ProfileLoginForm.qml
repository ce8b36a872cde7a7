import QtQuick
import Crovask.FrontEnd

// The login and the registration, one at a time, and the prompt for a display name after a login.
ProfileLoginFormBase {
    id: form

    readonly property int echo: form.passwordsShown ? TextInput.Normal : TextInput.Password

    Column {
        anchors.centerIn: parent
        width: 900
        spacing: Theme.gap

        Heading { width: parent.width; key: form.showingLogin ? "ui_profile_login" : "sso_create_account"; size: Theme.fontHeading }

        // Logging in.
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: form.showingLogin
            columns: 2
            columnSpacing: Theme.gapLarge
            rowSpacing: Theme.gap
            verticalItemAlignment: Grid.AlignVCenter

            Caption { key: "sso_login_email" }
            TextField { id: loginEmail; objectName: "loginEmail"; width: 520 }
            Caption { key: "sso_login_password" }
            TextField { id: loginPassword; objectName: "loginPassword"; width: 520; echoMode: form.echo; onSubmitted: form.Login(loginEmail.text, loginPassword.text) }
        }

        // Registering this device's account.
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !form.showingLogin && form.registerFormShown
            columns: 2
            columnSpacing: Theme.gapLarge
            rowSpacing: Theme.gap
            verticalItemAlignment: Grid.AlignVCenter

            Caption { key: "sso_login_email" }
            TextField { id: registerEmail; objectName: "registerEmail"; width: 520 }
            Caption { key: "sso_login_password" }
            TextField { id: registerPassword; objectName: "registerPassword"; width: 520; echoMode: form.echo }
            Caption { key: "sso_confirm_password" }
            TextField { id: registerConfirm; objectName: "registerConfirm"; width: 520; echoMode: form.echo }
            Caption { key: "sso_display_name" }
            TextField { id: registerName; objectName: "registerName"; width: 520 }
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: form.showingLogin ? (form.loginErrors !== "" ? form.loginErrors : form.forgotPasswordResult) : form.registerErrors
            color: form.showingLogin && form.loginErrors === "" ? Theme.gold : Theme.bloodBright
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap

            Button { objectName: "showPasswords"; key: form.passwordsShown ? "sso_hide_password" : "sso_show_password"; onClicked: form.TogglePasswordViewing() }
            Button { objectName: "switchForms"; key: form.showingLogin ? "ui_profile_register" : "ui_profile_login"; onClicked: form.ToggleBetweenForms() }
            Button { objectName: "forgotPassword"; visible: form.showingLogin; key: "sso_forgot_password"; onClicked: form.ForgotPassword(loginEmail.text) }
            Button {
                objectName: "submitForm"
                visible: form.showingLogin || form.registerFormShown
                primary: true
                key: form.showingLogin ? "ui_profile_login" : "sso_create_account"
                onClicked: form.showingLogin ? form.Login(loginEmail.text, loginPassword.text)
                                             : form.Register(registerEmail.text, registerPassword.text, registerConfirm.text, registerName.text)
            }
        }
    }

    component Caption: Label { width: 240; horizontalAlignment: Text.AlignRight; color: Theme.textMuted }
}
