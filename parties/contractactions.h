#pragma once
// The contract buttons of the customer and company files. The contract windows sit above this
// library, so they fill these actions in when they register their commands; the files only call
// them. An action that is not set leaves its button doing nothing.

#include <QString>
#include <functional>

class QWidget;

namespace data {
class Base;
}

namespace parties {

enum class Party { Private, Company };

struct ContractActions
{
    using Action = std::function<void(QWidget *file, data::Base *base, const QString &code)>;
    Action create; // "Créer Contrat" for the current customer or company
    Action list;   // "Liste contrat"
};

ContractActions &contractActions(Party party);

} // namespace parties
