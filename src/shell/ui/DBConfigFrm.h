#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "shell/ConnectionLoop.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TConfiger;

// The connection dialog: shown when the configured database cannot be reached, it edits the
// settings of cfg.ini for one of the three providers and saves them on OK. Shown for a database
// that was reached but cannot be used, it says why and, for a database without tables, offers
// to create the program's tables there.
class TDBConfigFrm : public QDialog, public TConnectionDialog {
    Q_OBJECT
public:
    explicit TDBConfigFrm(QWidget* parent = nullptr);
    ~TDBConfigFrm() override;

    TConfiger& Configer() override { return *configer_; }
    bool Execute() override;
    TSchemaAnswer ExecuteSchemaProblem(const QString& problem, bool canCreate) override;

    // The texts above the settings: why the connection failed, or what is amiss with the
    // database that was reached (with the buttons that create the tables when canCreate).
    void ShowConnectionFailure();
    void ShowSchemaProblem(const QString& problem, bool canCreate);
    // The choice the dialog was closed with after ShowSchemaProblem.
    TSchemaAnswer SchemaAnswer() const { return schemaAnswer_; }

    // Fills the controls from the settings.
    void LoadFromConfiger();
    // Shows the provider and its page of parameters.
    void SetProviderIndex(int index);
    int ProviderIndex() const;
    // Enables the file, its button, user and password unless the default database is used.
    void SetDefaultConnection(bool useDefault);
    // What OK does: checks the port, copies every field into the settings and saves them.
    // False, with a message and nothing saved, when the port is not a whole number or cfg.ini
    // cannot be written.
    bool ApplyToConfiger();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BrowseFile();
    void OkClicked();
    void CreateClicked(TSchemaAnswer answer);

    std::unique_ptr<TConfiger> configer_;
    TSchemaAnswer schemaAnswer_ = TSchemaAnswer::Cancel;
    QList<QLabel*> failureLabels_;
    QLabel* lblProblem1_;
    QLabel* lblChoice1_;
    QPushButton* btnCreateEmpty1_;
    QPushButton* btnCreateDemo1_;
    QComboBox* cbProvider1_;
    QStackedWidget* pcParams1_;
    QLineEdit* edtServer1_;
    QLineEdit* edtPort1_;
    QLineEdit* edtDatabase1_;
    QLineEdit* edtUser1_;
    QLineEdit* edtPassword1_;
    QCheckBox* chkSmart1_;
    QCheckBox* chkDefault1_;
    QLineEdit* edtFile1_;
    QPushButton* btnBrowse1_;
    QLineEdit* edtJetUser1_;
    QLineEdit* edtJetPw1_;
    QLineEdit* edtDipUrl1_;
    QLineEdit* edtDipUser1_;
};
