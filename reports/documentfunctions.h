#pragma once

namespace reports {

// Registers the functions the program's templates call: the standard ones (FormatNombre,
// FormatDate, DateImpression) and MontantEnLettres(montant, 'FR'|'AR'), the amount in words of
// the invoices. The program and autelia-render call it once at start-up.
void registerDocumentFunctions();

} // namespace reports
