<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ" sourcelanguage="fr_FR">
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>البحث في:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>اسم الملف:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>نوع الملفات:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>حفظ</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>%1 o</source>
        <translation>%1 بايت</translation>
    </message>
    <message>
        <source>%1 Kio</source>
        <translation>%1 ك.ب</translation>
    </message>
    <message>
        <source>%1 Mio</source>
        <translation>%1 م.ب</translation>
    </message>
    <message>
        <source>%1 Gio</source>
        <translation>%1 ج.ب</translation>
    </message>
    <message>
        <source>Le fichier de langue LAN.DLL contient « %1 », qui n'est pas une langue connue (FR ou AR).</source>
        <translation>يحتوي ملف اللغة LAN.DLL على «%1»، وهي ليست لغة معروفة (FR أو AR).</translation>
    </message>
    <message>
        <source>%1
Le programme démarre en français ; le fichier a été réécrit avec FR.</source>
        <translation>%1
يبدأ البرنامج بالفرنسية؛ وأعيدت كتابة الملف بالرمز FR.</translation>
    </message>
    <message>
        <source>%1
Le programme démarre en français ; le fichier n'a pas pu être réécrit : %2</source>
        <translation>%1
يبدأ البرنامج بالفرنسية؛ وتعذرت إعادة كتابة الملف: %2</translation>
    </message>
    <message>
        <source>Le dossier %1 ne peut pas être créé.</source>
        <translation>تعذر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>Copie de %1 impossible.</source>
        <translation>تعذر نسخ %1.</translation>
    </message>
</context>
<context>
    <name>app::ArchiveWindow</name>
    <message>
        <source>Archivage</source>
        <translation>الأرشفة</translation>
    </message>
    <message>
        <source>Archiver</source>
        <translation>أرشفة</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Aucun fichier de données n'est ouvert : rien n'a été archivé.</source>
        <translation>لا يوجد ملف بيانات مفتوح: لم تتم أرشفة أي شيء.</translation>
    </message>
    <message>
        <source>Choisissez un emplacement pour l'information</source>
        <translation>اختر مكان حفظ المعلومات</translation>
    </message>
    <message>
        <source>Nous avons enregistré avec succès</source>
        <translation>تم الحفظ بنجاح</translation>
    </message>
    <message>
        <source>Aucun fichier de données n&apos;est ouvert : rien n&apos;a été archivé.</source>
        <translation>لا يوجد ملف بيانات مفتوح: لم تتم أرشفة أي شيء.</translation>
    </message>
    <message>
        <source>Choisissez un emplacement pour l&apos;information</source>
        <translation>اختر مكان حفظ المعلومات</translation>
    </message>
    <message>
        <source>Choisir un dossier</source>
        <translation>اختيار مجلد</translation>
    </message>
</context>
<context>
    <name>app::FoldersWindow</name>
    <message>
        <source>Base</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source>Kelvora Autelia </source>
        <translation>Kelvora Autelia </translation>
    </message>
    <message>
        <source>Choisissez un Dossier</source>
        <translation>اختر ملفاً</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>تاريخ التعديل</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>فتح...</translation>
    </message>
    <message>
        <source>Nouveau dossier</source>
        <translation>ملف جديد</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>استنساخ</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Saisser le nom de dossie</source>
        <translation>أدخل اسم الملف</translation>
    </message>
    <message>
        <source>Le nom du dossier ne peut pas être vide.</source>
        <translation>لا يمكن أن يكون اسم الملف فارغاً.</translation>
    </message>
    <message>
        <source>Le dossier ouvert ne peut pas être renommé.</source>
        <translation>لا يمكن إعادة تسمية الملف المفتوح.</translation>
    </message>
    <message>
        <source>Le dossier n'a pas pu être renommé.</source>
        <translation>تعذرت إعادة تسمية الملف.</translation>
    </message>
    <message>
        <source>Le dossier n&apos;a pas pu être renommé.</source>
        <translation>تعذرت إعادة تسمية الملف.</translation>
    </message>
    <message>
        <source>Cette base de données existe déjà</source>
        <translation>ملف البيانات هذا موجود من قبل</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Modifié le</source>
        <translation>تاريخ التعديل</translation>
    </message>
</context>
<context>
    <name>app::LanguageWindow</name>
    <message>
        <source>Choix longae de Autelia</source>
        <translation>اختيار لغة الواجهة</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Redémarré le programme Autelia </source>
        <translation>أعد تشغيل برنامج Autelia </translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>T.de Bord</source>
        <translation>لوحة القيادة</translation>
    </message>
    <message>
        <source>Contrats particulier</source>
        <translation>عقود الخواص</translation>
    </message>
    <message>
        <source>Particulier</source>
        <translation>الخواص</translation>
    </message>
    <message>
        <source>Client particulier</source>
        <translation>الزبائن الخواص</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>الملف</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Autres Options</source>
        <translation>خيارات أخرى</translation>
    </message>
    <message>
        <source>Informations de l'agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Contrat particulier avec Conducteur</source>
        <translation>عقد الخواص مع سائق</translation>
    </message>
    <message>
        <source>Contrat particulier sans Conducteur</source>
        <translation>عقد الخواص بدون سائق</translation>
    </message>
    <message>
        <source>Contrat Entreprise avec Conducteur</source>
        <translation>عقد المؤسسات مع سائق</translation>
    </message>
    <message>
        <source>Contrat Entreprise sans Conducteur</source>
        <translation>عقد المؤسسات بدون سائق</translation>
    </message>
    <message>
        <source>Langue D'interface</source>
        <translation>لغة الواجهة</translation>
    </message>
    <message>
        <source>&lt; Démarrer &gt;</source>
        <translation>&lt; ابدأ &gt;</translation>
    </message>
    <message>
        <source>Dossier Travail</source>
        <translation>ملف العمل</translation>
    </message>
    <message>
        <source>Retrouvez Kelvora Autelia sur www.kelvora.dz</source>
        <translation>تجدون Kelvora Autelia على الموقع www.kelvora.dz</translation>
    </message>
    <message>
        <source>Restaurer les données</source>
        <translation>استرجاع البيانات</translation>
    </message>
    <message>
        <source>Contrat de l'entreprise</source>
        <translation>عقود المؤسسات</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Client Entreprise</source>
        <translation>زبائن المؤسسات</translation>
    </message>
    <message>
        <source>Informations des véhicules</source>
        <translation>معلومات السيارات</translation>
    </message>
    <message>
        <source>Liste des Charges</source>
        <translation>قائمة المصاريف</translation>
    </message>
    <message>
        <source>Consommation des véhicules</source>
        <translation>مصاريف السيارات</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>الإحصائيات</translation>
    </message>
    <message>
        <source>Facture proforma</source>
        <translation>فاتورة شكلية</translation>
    </message>
    <message>
        <source>Barème des prix</source>
        <translation>جدول الأسعار</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Recherche Contrat</source>
        <translation>البحث عن عقد</translation>
    </message>
    <message>
        <source>Comptabilité</source>
        <translation>المحاسبة</translation>
    </message>
    <message>
        <source>Planning</source>
        <translation>المخطط</translation>
    </message>
    <message>
        <source>Réservations et disponibilités</source>
        <translation>الحجوزات وتوفر السيارات</translation>
    </message>
    <message>
        <source>Réservations</source>
        <translation>الحجوزات</translation>
    </message>
    <message>
        <source>Vérifier le dossier</source>
        <translation>التحقق من الملف</translation>
    </message>
    <message>
        <source>Informations de l&apos;agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Langue D&apos;interface</source>
        <translation>لغة الواجهة</translation>
    </message>
    <message>
        <source>Contrat de l&apos;entreprise</source>
        <translation>عقود المؤسسات</translation>
    </message>
    <message>
        <source>Soldes clients</source>
        <translation>أرصدة الزبائن</translation>
    </message>
    <message>
        <source>Aide (F1)</source>
        <translation>المساعدة (F1)</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>حول البرنامج</translation>
    </message>
</context>
<context>
    <name>app::RestoreWindow</name>
    <message>
        <source>Restauration</source>
        <translation>الاسترجاع</translation>
    </message>
    <message>
        <source>    Restauration des données     </source>
        <translation>    استرجاع البيانات     </translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>تاريخ التعديل</translation>
    </message>
    <message>
        <source>Vérification</source>
        <translation>التحقق</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>استرجاع</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>à vérifier</source>
        <translation>للتحقق</translation>
    </message>
    <message>
        <source>valide</source>
        <translation>صالح</translation>
    </message>
    <message>
        <source>endommagé</source>
        <translation>تالف</translation>
    </message>
    <message>
        <source>pas un fichier de données</source>
        <translation>ليس ملف بيانات</translation>
    </message>
    <message>
        <source>structure différente</source>
        <translation>بنية مختلفة</translation>
    </message>
    <message>
        <source>utilisé par un autre programme</source>
        <translation>مستعمل من طرف برنامج آخر</translation>
    </message>
    <message>
        <source>illisible</source>
        <translation>غير مقروء</translation>
    </message>
    <message>
        <source>Vous devez choisir l'archive appropriée pour la recherche d'information complète</source>
        <translation>يجب اختيار الأرشيف المناسب لاسترجاع المعلومات كاملة</translation>
    </message>
    <message>
        <source>voulez vous  Restauration des données </source>
        <translation>هل تريد استرجاع البيانات؟</translation>
    </message>
    <message>
        <source>%1 n'est pas un fichier : aucune donnée n'a été restaurée.</source>
        <translation>%1 ليس ملفاً: لم يتم استرجاع أي بيانات.</translation>
    </message>
    <message>
        <source>Aucune donnée n'a été restaurée.</source>
        <translation>لم يتم استرجاع أي بيانات.</translation>
    </message>
    <message>
        <source>Aucun fichier de données n'est ouvert : aucune donnée n'a été restaurée.</source>
        <translation>لا يوجد ملف بيانات مفتوح: لم يتم استرجاع أي بيانات.</translation>
    </message>
    <message>
        <source>Les données ont été restaurées, mais le fichier n'a pas pu être rouvert : %1
L'ancien fichier est gardé dans %2.</source>
        <translation>تم استرجاع البيانات، لكن تعذر فتح الملف من جديد: %1
الملف القديم محفوظ في %2.</translation>
    </message>
    <message>
        <source>Extraction de l'information a bien été</source>
        <translation>تم استخراج المعلومات بنجاح</translation>
    </message>
    <message>
        <source>Le fichier endommagé ne sera pas perdu : il est gardé tel quel avant toute restauration.</source>
        <translation>لن يضيع الملف التالف: يُحفظ كما هو قبل أي استرجاع.</translation>
    </message>
    <message>
        <source>Aucune archive valide n'a été trouvée dans %1. Voulez-vous choisir une archive ?</source>
        <translation>لم يتم العثور على أي أرشيف صالح في %1. هل تريد اختيار أرشيف؟</translation>
    </message>
    <message>
        <source>Voulez-vous restaurer l'archive valide la plus récente, %1 ?</source>
        <translation>هل تريد استرجاع أحدث أرشيف صالح، %1؟</translation>
    </message>
    <message>
        <source>Voulez-vous récupérer ce qui peut encore être lu de %1 dans un nouveau dossier ?</source>
        <translation>هل تريد استرداد ما يمكن قراءته من %1 في ملف جديد؟</translation>
    </message>
    <message>
        <source>Ce qui a pu être lu de %1 a été récupéré dans le nouveau dossier %2 :
%3
Le fichier endommagé n'a pas été modifié.</source>
        <translation>تم استرداد ما أمكن قراءته من %1 في الملف الجديد %2:
%3
لم يتم تعديل الملف التالف.</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>إعادة التسمية</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>avant restauration du %1</source>
        <translation>قبل الاسترجاع بتاريخ %1</translation>
    </message>
    <message>
        <source>éléments étrangers</source>
        <translation>عناصر دخيلة</translation>
    </message>
    <message>
        <source>Voulez-vous les retirer de la copie restaurée ? L'archive elle-même ne sera pas modifiée.</source>
        <translation>هل تريد إزالتها من النسخة المسترجعة؟ لن يُعدَّل الأرشيف نفسه.</translation>
    </message>
    <message>
        <source>L'archive %1 n'est pas une archive de ce dossier : %2.
Voulez-vous tout de même la restaurer ?</source>
        <translation>الأرشيف %1 ليس أرشيف هذا الملف: %2.
هل تريد استرجاعه رغم ذلك؟</translation>
    </message>
    <message>
        <source>Les données remplacées sont gardées dans %1 : « %2 » dans cette liste permet d'y revenir.</source>
        <translation>البيانات المستبدلة محفوظة في %1: العنصر «%2» في هذه القائمة يسمح بالرجوع إليها.</translation>
    </message>
    <message>
        <source>Choisissez une archive à renommer.</source>
        <translation>اختر أرشيفاً لإعادة تسميته.</translation>
    </message>
    <message>
        <source>Nouveau nom :</source>
        <translation>الاسم الجديد:</translation>
    </message>
    <message>
        <source>Le fichier %1 existe déjà.</source>
        <translation>الملف %1 موجود مسبقاً.</translation>
    </message>
    <message>
        <source>%1 n'a pas pu être renommé.</source>
        <translation>تعذرت إعادة تسمية %1.</translation>
    </message>
    <message>
        <source>Choisissez une archive à supprimer.</source>
        <translation>اختر أرشيفاً لحذفه.</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer %1 ?</source>
        <translation>هل تريد حذف %1؟</translation>
    </message>
    <message>
        <source>%1 n'a pas pu être supprimé.</source>
        <translation>تعذر حذف %1.</translation>
    </message>
    <message>
        <source>Voulez-vous les retirer de la copie ? Le fichier %1 lui-même ne sera pas modifié.</source>
        <translation>هل تريد إزالتها من النسخة؟ لن يُعدَّل الملف %1 نفسه.</translation>
    </message>
    <message>
        <source>Aucune archive valide du dossier %1 n'a été trouvée dans %2. Voulez-vous choisir une archive ?</source>
        <translation>لم يُعثر على أي أرشيف صالح للملف %1 في %2. هل تريد اختيار أرشيف؟</translation>
    </message>
    <message>
        <source>Récupération de %1…</source>
        <translation>إنقاذ بيانات %1…</translation>
    </message>
    <message>
        <source>Ce qui a pu être lu de %1 a été récupéré dans le nouveau dossier %2 :
%3
Le fichier endommagé %1 est gardé tel quel à côté, dans %4.</source>
        <translation>تم إنقاذ ما أمكن قراءته من %1 في الملف الجديد %2:
%3
الملف التالف %1 محفوظ كما هو بجانبه، في %4.</translation>
    </message>
    <message>
        <source>Vous devez choisir l&apos;archive appropriée pour la recherche d&apos;information complète</source>
        <translation>يجب اختيار الأرشيف المناسب لاسترجاع المعلومات كاملة</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier : aucune donnée n&apos;a été restaurée.</source>
        <translation>%1 ليس ملفاً: لم يتم استرجاع أي بيانات.</translation>
    </message>
    <message>
        <source>Aucune donnée n&apos;a été restaurée.</source>
        <translation>لم يتم استرجاع أي بيانات.</translation>
    </message>
    <message>
        <source>Aucun fichier de données n&apos;est ouvert : aucune donnée n&apos;a été restaurée.</source>
        <translation>لا يوجد ملف بيانات مفتوح: لم يتم استرجاع أي بيانات.</translation>
    </message>
    <message>
        <source>Les données ont été restaurées, mais le fichier n&apos;a pas pu être rouvert : %1
L&apos;ancien fichier est gardé dans %2.</source>
        <translation>تم استرجاع البيانات، لكن تعذر فتح الملف من جديد: %1
الملف القديم محفوظ في %2.</translation>
    </message>
    <message>
        <source>Extraction de l&apos;information a bien été</source>
        <translation>تم استخراج المعلومات بنجاح</translation>
    </message>
    <message>
        <source>Aucune archive valide n&apos;a été trouvée dans %1. Voulez-vous choisir une archive ?</source>
        <translation>لم يتم العثور على أي أرشيف صالح في %1. هل تريد اختيار أرشيف؟</translation>
    </message>
    <message>
        <source>Voulez-vous restaurer l&apos;archive valide la plus récente, %1 ?</source>
        <translation>هل تريد استرجاع أحدث أرشيف صالح، %1؟</translation>
    </message>
    <message>
        <source>Ce qui a pu être lu de %1 a été récupéré dans le nouveau dossier %2 :
%3
Le fichier endommagé n&apos;a pas été modifié.</source>
        <translation>تم استرداد ما أمكن قراءته من %1 في الملف الجديد %2:
%3
لم يتم تعديل الملف التالف.</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Modifié le</source>
        <translation>تاريخ التعديل</translation>
    </message>
    <message>
        <source>Choisir un dossier</source>
        <translation>اختيار مجلد</translation>
    </message>
    <message numerus="yes">
        <source>La vérification du dossier a trouvé %n anomalie(s) :</source>
        <translation>
            <numerusform>لم يجد التحقق من الملف أي خلل:</numerusform>
            <numerusform>وجد التحقق من الملف خللاً واحداً:</numerusform>
            <numerusform>وجد التحقق من الملف خللين:</numerusform>
            <numerusform>وجد التحقق من الملف %n اختلالات:</numerusform>
            <numerusform>وجد التحقق من الملف %n خللاً:</numerusform>
            <numerusform>وجد التحقق من الملف %n خلل:</numerusform>
        </translation>
    </message>
    <message>
        <source>« Vérifier le dossier » les montre et répare ce qui peut l'être.</source>
        <translation>«التحقق من الملف» يعرضها ويصلح ما يمكن إصلاحه.</translation>
    </message>
</context>
<context>
    <name>app::Splash</name>
    <message>
        <source>Kelvora — location de véhicules</source>
        <translation>Kelvora — كراء السيارات</translation>
    </message>
</context>
<context>
    <name>billing</name>
    <message>
        <source>Le fichier de données refuse l'écriture.</source>
        <translation>ملف البيانات يرفض الكتابة.</translation>
    </message>
    <message>
        <source>La facture N° %1 du %2 existe déjà pour ce débiteur : ajouter ces lignes à cette facture ?</source>
        <translation>الفاتورة رقم %1 بتاريخ %2 موجودة مسبقاً لهذا المدين: هل تريد إضافة هذه الأسطر إلى هذه الفاتورة؟</translation>
    </message>
    <message>
        <source>La facture N° %1 du %2 appartient déjà au débiteur %3 : choisissez un autre numéro.</source>
        <translation>الفاتورة رقم %1 بتاريخ %2 تخص المدين %3: اختر رقماً آخر.</translation>
    </message>
    <message>
        <source>Le fichier de données refuse l&apos;écriture.</source>
        <translation>ملف البيانات يرفض الكتابة.</translation>
    </message>
    <message>
        <source>Le total de la facture, %1 DA avec la TVA, ne peut pas être écrit en lettres : la facture s'arrête à 999 999 999 999,99 DA. Elle n'est pas enregistrée.</source>
        <translation>لا يمكن كتابة مجموع الفاتورة، %1 دج بكل الرسوم، بالحروف: تتوقف الفاتورة عند 999.999.999.999,99 دج. لم تُحفظ الفاتورة.</translation>
    </message>
</context>
<context>
    <name>billing::InvoiceDetailWindow</name>
    <message>
        <source>Détail de Facture</source>
        <translation>تفاصيل الفاتورة</translation>
    </message>
    <message>
        <source>Numero  Facture</source>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date  Facture</source>
        <translation>تاريخ الفاتورة</translation>
    </message>
    <message>
        <source>Doit</source>
        <translation>المدين</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Quantité</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Prix unitaire</source>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>Nbre des jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
</context>
<context>
    <name>billing::InvoiceWindow</name>
    <message>
        <source>Saiise Facture</source>
        <translation>إدخال فاتورة</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Facture avec TVA</source>
        <translation>فاتورة بالرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Facture sans TVA</source>
        <translation>فاتورة بدون الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Code Facture</source>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date Facture</source>
        <translation>تاريخ الفاتورة</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>        Liste des Factures      </source>
        <translation>        قائمة الفواتير      </translation>
    </message>
    <message>
        <source>Numero  Facture</source>
        <translation>رقم الفاتورة</translation>
    </message>
    <message>
        <source>Date  Facture</source>
        <translation>تاريخ الفاتورة</translation>
    </message>
    <message>
        <source>Doit</source>
        <translation>المدين</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Prix unitaire</source>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Quantité</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Nbre des jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annulle</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>               Saisie  Facture                   </source>
        <translation>               إدخال فاتورة                   </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
    <message>
        <source>Saiise le Némero Facture et Date Facture et Doir</source>
        <translation>أدخل رقم الفاتورة وتاريخها والمدين</translation>
    </message>
    <message>
        <source>Attention </source>
        <translation>تنبيه</translation>
    </message>
    <message>
        <source>Voulez vous cette supprimer facture</source>
        <translation>هل تريد حذف هذه الفاتورة؟</translation>
    </message>
</context>
<context>
    <name>billing::PriceListWindow</name>
    <message>
        <source>Tarif</source>
        <translation>جدول الأسعار</translation>
    </message>
    <message>
        <source>Impression de Tarif</source>
        <translation>طباعة جدول الأسعار</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Libellé vehicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Jour 24h</source>
        <translation>يوم 24 ساعة</translation>
    </message>
    <message>
        <source>Semaine</source>
        <translation>أسبوع</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>شهر</translation>
    </message>
    <message>
        <source>Année</source>
        <translation>سنة</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Nbre : %1</source>
        <translation>العدد: %1</translation>
    </message>
</context>
<context>
    <name>billing::ProformaWindow</name>
    <message>
        <source>Facture proforma</source>
        <translation>فاتورة شكلية</translation>
    </message>
    <message>
        <source>      Ceration  Facture proformat       </source>
        <translation>      إنشاء فاتورة شكلية       </translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Facture avec TVA</source>
        <translation>فاتورة بالرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Facture sans TVA</source>
        <translation>فاتورة بدون الرسم على القيمة المضافة</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Prix unitaire</source>
        <translation>سعر الوحدة</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Quantité</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Nbre des jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message numerus="yes">
        <source>Effacer la facture proforma (%n ligne(s), entreprise et adresse) ?</source>
        <translation>
            <numerusform>مسح الفاتورة الأولية (بدون أسطر، المؤسسة والعنوان)؟</numerusform>
            <numerusform>مسح الفاتورة الأولية (سطر واحد، المؤسسة والعنوان)؟</numerusform>
            <numerusform>مسح الفاتورة الأولية (سطران، المؤسسة والعنوان)؟</numerusform>
            <numerusform>مسح الفاتورة الأولية (%n أسطر، المؤسسة والعنوان)؟</numerusform>
            <numerusform>مسح الفاتورة الأولية (%n سطراً، المؤسسة والعنوان)؟</numerusform>
            <numerusform>مسح الفاتورة الأولية (%n سطر، المؤسسة والعنوان)؟</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>costs::ComparisonWindow</name>
    <message>
        <source>Consommations et revenus par véhicule</source>
        <translation>مصاريف السيارة ومداخيلها</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Impression</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Date Début</source>
        <translation>تاريخ البداية</translation>
    </message>
    <message>
        <source>Date fin</source>
        <translation>تاريخ النهاية</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Chiffre d'affaires (Contrats avec les entreprises)</source>
        <translation>رقم الأعمال (عقود المؤسسات)</translation>
    </message>
    <message>
        <source>Chiffre d'affaires (Contrats avec les particuliers)</source>
        <translation>رقم الأعمال (عقود الخواص)</translation>
    </message>
    <message>
        <source>Consommations</source>
        <translation>مصاريف السيارة</translation>
    </message>
    <message>
        <source>Il n'ya pas de consommation de cette voiture</source>
        <translation>لا توجد مصاريف لهذه السيارة</translation>
    </message>
    <message>
        <source>Chiffre d&apos;affaires (Contrats avec les entreprises)</source>
        <translation>رقم الأعمال (عقود المؤسسات)</translation>
    </message>
    <message>
        <source>Chiffre d&apos;affaires (Contrats avec les particuliers)</source>
        <translation>رقم الأعمال (عقود الخواص)</translation>
    </message>
    <message>
        <source>Il n&apos;ya pas de consommation de cette voiture</source>
        <translation>لا توجد مصاريف لهذه السيارة</translation>
    </message>
</context>
<context>
    <name>costs::ExpenseKindsWindow</name>
    <message>
        <source>Liste Charge </source>
        <translation>أنواع المصاريف</translation>
    </message>
    <message>
        <source>Charger </source>
        <translation>المصروف</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Supprimer l'enregistrement ?</source>
        <translation>هل تريد حذف هذا السجل؟</translation>
    </message>
    <message>
        <source>Supprimer l&apos;enregistrement ?</source>
        <translation>هل تريد حذف هذا السجل؟</translation>
    </message>
</context>
<context>
    <name>costs::ExpenseWindow</name>
    <message>
        <source>Saisie Des charges</source>
        <translation>إدخال المصاريف</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Numero Charger</source>
        <translation>رقم المصروف</translation>
    </message>
    <message>
        <source>Nom Charger</source>
        <translation>المصروف</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Date de Charge</source>
        <translation>تاريخ المصروف</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>تصفية</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Imprimer </source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Numero de Charger</source>
        <translation>رقم المصروف</translation>
    </message>
    <message>
        <source>Nom de Charger </source>
        <translation>المصروف</translation>
    </message>
    <message>
        <source>Monant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Liste Charge </source>
        <translation>أنواع المصاريف</translation>
    </message>
    <message>
        <source>Voulez vous supprimer de charge</source>
        <translation>هل تريد حذف المصروف؟</translation>
    </message>
    <message>
        <source>Afficher les charges de la période choisie</source>
        <translation>عرض مصاريف الفترة المختارة</translation>
    </message>
    <message>
        <source>Effacer la période et afficher toutes les charges</source>
        <translation>مسح الفترة وعرض كل المصاريف</translation>
    </message>
</context>
<context>
    <name>costs::FiguresChart</name>
    <message>
        <source>Enregistrer l'image</source>
        <translation>حفظ الصورة</translation>
    </message>
    <message>
        <source>Imprimer le graphique</source>
        <translation>طباعة الرسم البياني</translation>
    </message>
    <message>
        <source>Revenus et consommations par véhicule</source>
        <translation>المداخيل والمصاريف حسب السيارة</translation>
    </message>
    <message>
        <source>Revenus et consommations par mois</source>
        <translation>المداخيل والمصاريف حسب الشهر</translation>
    </message>
    <message>
        <source>Chiffre d'affaires</source>
        <translation>رقم الأعمال</translation>
    </message>
    <message>
        <source>Consommations</source>
        <translation>مصاريف السيارة</translation>
    </message>
    <message>
        <source>graphique</source>
        <translation>رسم_بياني</translation>
    </message>
    <message>
        <source>Image PNG (*.png)</source>
        <translation>صورة PNG (*.png)</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier %1</source>
        <translation>تعذرت كتابة الملف %1</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>حفظ الصورة</translation>
    </message>
    <message>
        <source>Chiffre d&apos;affaires</source>
        <translation>رقم الأعمال</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1</source>
        <translation>تعذرت كتابة الملف %1</translation>
    </message>
</context>
<context>
    <name>costs::RunningCostsWindow</name>
    <message>
        <source>Consommation de véhicule</source>
        <translation>مصاريف السيارة</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Nbre= </source>
        <translation>العدد= </translation>
    </message>
    <message>
        <source>Type de consommation</source>
        <translation>نوع مصروف السيارة</translation>
    </message>
    <message>
        <source>Date consommation</source>
        <translation>تاريخ مصروف السيارة</translation>
    </message>
    <message>
        <source>Montant de consommation</source>
        <translation>مبلغ مصروف السيارة</translation>
    </message>
    <message>
        <source>Date début</source>
        <translation>تاريخ البداية</translation>
    </message>
    <message>
        <source>Date fin</source>
        <translation>تاريخ النهاية</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Impression liste de consommation</source>
        <translation>طباعة قائمة مصاريف السيارات</translation>
    </message>
    <message>
        <source>Tous les Consomations </source>
        <translation>كل مصاريف السيارات</translation>
    </message>
    <message>
        <source>Par véhicule </source>
        <translation>حسب السيارة</translation>
    </message>
    <message>
        <source>Choix N°vehicule </source>
        <translation>اختيار السيارة</translation>
    </message>
    <message>
        <source>Calculez la différence</source>
        <translation>حساب الفرق</translation>
    </message>
    <message>
        <source>Grouper par</source>
        <translation>تجميع حسب</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(بدون)</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Date de consommation</source>
        <translation>تاريخ مصروف السيارة</translation>
    </message>
    <message>
        <source>Valeur de consommation</source>
        <translation>قيمة مصروف السيارة</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Nouvelle consommation</source>
        <translation>مصروف سيارة جديد</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Modifier consommation</source>
        <translation>تعديل مصروف السيارة</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Voir consommation</source>
        <translation>معاينة مصروف السيارة</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>رسالة</translation>
    </message>
    <message>
        <source>Aucun enregistrement pour le changement</source>
        <translation>لا يوجد سجل للتعديل</translation>
    </message>
    <message>
        <source>Voulez vous enregsitre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Vooulez vous ajouter autre consomation</source>
        <translation>هل تريد إضافة مصروف سيارة آخر؟</translation>
    </message>
    <message>
        <source>Pas de enregistrement pour la suppression</source>
        <translation>لا يوجد سجل للحذف</translation>
    </message>
    <message>
        <source>Vooulez vous supprimer consomation</source>
        <translation>هل تريد حذف مصروف السيارة؟</translation>
    </message>
    <message>
        <source>Pas de consommable cette date</source>
        <translation>لا توجد مصاريف سيارة في هذا التاريخ</translation>
    </message>
    <message>
        <source>choix en véhicule</source>
        <translation>اختر السيارة</translation>
    </message>
    <message>
        <source>Nbre= %1</source>
        <translation>العدد= %1</translation>
    </message>
    <message>
        <source>Total Location : %1</source>
        <translation>المجموع: %1</translation>
    </message>
</context>
<context>
    <name>costs::StatisticsWindow</name>
    <message>
        <source>Statistqiue</source>
        <translation>الإحصائيات</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>تصفية</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Clients  Parteculiers :</source>
        <translation>الزبائن الخواص:</translation>
    </message>
    <message>
        <source>Nombre de Clients :</source>
        <translation>عدد الزبائن:</translation>
    </message>
    <message>
        <source>Nombre de contrats ( Parteculiers ) :</source>
        <translation>عدد العقود (الخواص):</translation>
    </message>
    <message>
        <source>Caisse totale  contrat parteculier :</source>
        <translation>مجموع مداخيل عقود الخواص:</translation>
    </message>
    <message>
        <source>Entreprises :</source>
        <translation>المؤسسات:</translation>
    </message>
    <message>
        <source>Nombre d'entreprisess :</source>
        <translation>عدد المؤسسات:</translation>
    </message>
    <message>
        <source>Nombre de contrats ( Entreprises ) :</source>
        <translation>عدد العقود (المؤسسات):</translation>
    </message>
    <message>
        <source>Caisse totale  contrat entreprise :</source>
        <translation>مجموع مداخيل عقود المؤسسات:</translation>
    </message>
    <message>
        <source>Total :</source>
        <translation>المجموع:</translation>
    </message>
    <message>
        <source>Total clients :</source>
        <translation>مجموع الزبائن:</translation>
    </message>
    <message>
        <source>Total contrats :</source>
        <translation>مجموع العقود:</translation>
    </message>
    <message>
        <source>Total caisse :</source>
        <translation>مجموع المداخيل:</translation>
    </message>
    <message>
        <source>Chaine :</source>
        <translation>سلسلة التوزيع:</translation>
    </message>
    <message>
        <source>kilométrage actuel :</source>
        <translation>العداد الحالي:</translation>
    </message>
    <message>
        <source>Prochaine kilométrage :</source>
        <translation>عداد التغيير القادم:</translation>
    </message>
    <message>
        <source>Vidange :</source>
        <translation>تغيير الزيت:</translation>
    </message>
    <message>
        <source>Véhicules :</source>
        <translation>السيارات:</translation>
    </message>
    <message>
        <source>Nombre des véhicules Actuel :</source>
        <translation>عدد السيارات في الخدمة:</translation>
    </message>
    <message>
        <source>Nombre des véhicules total :</source>
        <translation>العدد الإجمالي للسيارات:</translation>
    </message>
    <message>
        <source>Consommation totale :</source>
        <translation>مجموع مصاريف السيارات:</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Afficher les graphiques</source>
        <translation>عرض الرسوم البيانية</translation>
    </message>
    <message>
        <source>Par mois</source>
        <translation>حسب الشهر</translation>
    </message>
    <message>
        <source>Par véhicule</source>
        <translation>حسب السيارة</translation>
    </message>
    <message>
        <source>Nombre d&apos;entreprisess :</source>
        <translation>عدد المؤسسات:</translation>
    </message>
    <message>
        <source>Calculer les statistiques de la période choisie</source>
        <translation>حساب إحصائيات الفترة المختارة</translation>
    </message>
</context>
<context>
    <name>data</name>
    <message>
        <source>Le fichier %1 : %2</source>
        <translation>الملف %1: %2</translation>
    </message>
    <message>
        <source>Mise à jour des types de colonnes impossible : %1</source>
        <translation>تعذر تحديث أنواع الأعمدة: %1</translation>
    </message>
    <message>
        <source>Aucun fichier de données n'est ouvert.</source>
        <translation>لا يوجد ملف بيانات مفتوح.</translation>
    </message>
    <message>
        <source>Une autre opération est déjà en cours sur le fichier.</source>
        <translation>عملية أخرى جارية بالفعل على الملف.</translation>
    </message>
    <message>
        <source>Aucune opération en cours.</source>
        <translation>لا توجد عملية جارية.</translation>
    </message>
    <message>
        <source>Le fichier de données %1 est introuvable.</source>
        <translation>ملف البيانات %1 غير موجود.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu : %2</source>
        <translation>تعذرت قراءة الملف %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un fichier de données Autelia.</source>
        <translation>الملف %1 ليس ملف بيانات Autelia.</translation>
    </message>
    <message>
        <source>Ouverture de %1 impossible : %2</source>
        <translation>تعذر فتح %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 est endommagé : %2</source>
        <translation>الملف %1 تالف: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas la structure attendue. %2</source>
        <translation>بنية الملف %1 غير مطابقة. %2</translation>
    </message>
    <message>
        <source>Le nom du dossier ne peut pas être vide.</source>
        <translation>لا يمكن أن يكون اسم الملف فارغاً.</translation>
    </message>
    <message>
        <source>Le nom du dossier ne doit pas contenir de chemin (/, \ ou :).</source>
        <translation>يجب ألا يحتوي اسم الملف على مسار (/ أو \ أو :).</translation>
    </message>
    <message>
        <source>Le nom du dossier ne doit pas contenir « .. ».</source>
        <translation>يجب ألا يحتوي اسم الملف على «..».</translation>
    </message>
    <message>
        <source>Le nom du dossier contient un caractère interdit (&lt; &gt; " | ? *).</source>
        <translation>يحتوي اسم الملف على رمز غير مسموح به (&lt; &gt; " | ? *).</translation>
    </message>
    <message>
        <source>« %1 » est un nom réservé par le système.</source>
        <translation>«%1» اسم محجوز للنظام.</translation>
    </message>
    <message>
        <source>Le nom du dossier est trop long (120 caractères au plus).</source>
        <translation>اسم الملف طويل جداً (120 حرفاً على الأكثر).</translation>
    </message>
    <message>
        <source>Le dossier Data est introuvable : %1</source>
        <translation>المجلد Data غير موجود: %1</translation>
    </message>
    <message>
        <source>Nom de dossier refusé.</source>
        <translation>اسم الملف مرفوض.</translation>
    </message>
    <message>
        <source>Le modèle location.NEW est introuvable dans %1.</source>
        <translation>النموذج location.NEW غير موجود في %1.</translation>
    </message>
    <message>
        <source>Lecture de la table %1 impossible : %2</source>
        <translation>تعذرت قراءة الجدول %1: %2</translation>
    </message>
    <message>
        <source>Ouverture de la table %1 impossible : %2</source>
        <translation>تعذر فتح الجدول %1: %2</translation>
    </message>
    <message>
        <source>Le champ %1 ne peut pas être modifié.</source>
        <translation>لا يمكن تعديل الحقل %1.</translation>
    </message>
    <message>
        <source>Enregistrement dans %1 impossible : %2</source>
        <translation>تعذر الحفظ في %1: %2</translation>
    </message>
    <message>
        <source>Suppression dans %1 impossible : %2</source>
        <translation>تعذر الحذف من %1: %2</translation>
    </message>
    <message>
        <source>Impossible de créer la table %1 : %2</source>
        <translation>تعذر إنشاء الجدول %1: %2</translation>
    </message>
    <message>
        <source>La table %1 est absente du fichier de données.</source>
        <translation>الجدول %1 غير موجود في ملف البيانات.</translation>
    </message>
    <message>
        <source>Table %1 : la colonne %2 est absente.</source>
        <translation>الجدول %1: العمود %2 غير موجود.</translation>
    </message>
    <message>
        <source>Table %1 : la colonne %2 est de type %3 au lieu de %4.</source>
        <translation>الجدول %1: العمود %2 من نوع %3 بدلاً من %4.</translation>
    </message>
    <message>
        <source>Le champ %1 accepte au plus %2 caractères (%3 saisis).</source>
        <translation>الحقل %1 يقبل %2 حرفاً على الأكثر (تم إدخال %3).</translation>
    </message>
    <message>
        <source>Le champ %1 attend un nombre entier : « %2 ».</source>
        <translation>الحقل %1 يتطلب عدداً صحيحاً: «%2».</translation>
    </message>
    <message>
        <source>Le champ %1 accepte les entiers de %2 à %3 : %4 est hors limites.</source>
        <translation>الحقل %1 يقبل الأعداد الصحيحة من %2 إلى %3: القيمة %4 خارج الحدود.</translation>
    </message>
    <message>
        <source>Le champ %1 attend un nombre : « %2 ».</source>
        <translation>الحقل %1 يتطلب عدداً: «%2».</translation>
    </message>
    <message>
        <source>Le champ %1 attend un montant : « %2 ».</source>
        <translation>الحقل %1 يتطلب مبلغاً: «%2».</translation>
    </message>
    <message>
        <source>Le montant du champ %1 dépasse 18 chiffres.</source>
        <translation>مبلغ الحقل %1 يتجاوز 18 رقماً.</translation>
    </message>
    <message>
        <source>Le montant du champ %1 est hors limites.</source>
        <translation>مبلغ الحقل %1 خارج الحدود.</translation>
    </message>
    <message>
        <source>Le champ %1 attend une date : « %2 ».</source>
        <translation>الحقل %1 يتطلب تاريخاً: «%2».</translation>
    </message>
    <message>
        <source>Il a été écrit par une version plus récente du programme (structure %1 ; cette version lit jusqu'à la structure %2).</source>
        <translation>لقد كُتب بنسخة أحدث من البرنامج (البنية %1؛ هذه النسخة تقرأ حتى البنية %2).</translation>
        <source>Il n'a pas été ouvert ; « Dupliquer » en fait une copie sans ces éléments.</source>
        <translation>لم يُفتح؛ «نسخ» ينشئ منه نسخة خالية من هذه العناصر.</translation>
    </message>
    <message>
        <source>Le champ %1 garde des montants entiers : « %2 ».</source>
        <translation>الحقل %1 يحفظ مبالغ صحيحة فقط: «%2».</translation>
    </message>
    <message>
        <source>Aucun fichier de données n&apos;est ouvert.</source>
        <translation>لا يوجد ملف بيانات مفتوح.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un fichier de données Autelia.</source>
        <translation>الملف %1 ليس ملف بيانات Autelia.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;a pas la structure attendue. %2</source>
        <translation>بنية الملف %1 غير مطابقة. %2</translation>
    </message>
    <message>
        <source>Le nom du dossier contient un caractère interdit (&lt; &gt; &quot; | ? *).</source>
        <translation>يحتوي اسم الملف على رمز غير مسموح به (&lt; &gt; &quot; | ? *).</translation>
    </message>
    <message>
        <source>Il a été écrit par une version plus récente du programme (structure %1 ; cette version lit jusqu&apos;à la structure %2).</source>
        <translation>كُتب بنسخة أحدث من البرنامج (البنية %1؛ هذه النسخة تقرأ حتى البنية %2).</translation>
    </message>
    <message>
        <source>Le nom du dossier ne doit pas commencer ou finir par un blanc ou un point.</source>
        <translation>يجب ألا يبدأ اسم الملف أو ينتهي بفراغ أو بنقطة.</translation>
    </message>
    <message>
        <source>Le dossier %1 n'a pas pu être renommé.</source>
        <translation>تعذرت إعادة تسمية الملف %1.</translation>
    </message>
</context>
<context>
    <name>data::Archive</name>
    <message>
        <source>Le dossier %1 est introuvable : aucune archive n'a été écrite.</source>
        <translation>المجلد %1 غير موجود: لم يُكتب أي أرشيف.</translation>
    </message>
    <message>
        <source>Le dossier %1 n'a pas pu être créé : aucune archive n'a été écrite.</source>
        <translation>تعذر إنشاء المجلد %1: لم يُكتب أي أرشيف.</translation>
    </message>
    <message>
        <source>L'archive n'a pas pu être écrite dans %1 : %2
Les archives précédentes sont conservées.</source>
        <translation>تعذرت كتابة الأرشيف في %1: %2
تم الاحتفاظ بالأرشيفات السابقة.</translation>
    </message>
    <message>
        <source>L'archive %1 n'a pas pu être supprimée : aucune archive n'a été ajoutée.</source>
        <translation>تعذر حذف الأرشيف %1: لم يُضف أي أرشيف.</translation>
    </message>
    <message>
        <source>L'archive %1 n'a pas pu devenir la génération %2 : la nouvelle archive n'a pas été ajoutée.</source>
        <translation>تعذر جعل الأرشيف %1 الجيل %2: لم يُضف الأرشيف الجديد.</translation>
    </message>
    <message>
        <source>L'archive %1 n'a pas pu être écrite.</source>
        <translation>تعذرت كتابة الأرشيف %1.</translation>
    </message>
    <message>
        <source>La copie de sécurité de %1 n'a pas pu être faite : %2
Le fichier de données n'a pas été compacté ni modifié.</source>
        <translation>تعذر إنشاء النسخة الاحتياطية من %1: %2
لم يُضغط ملف البيانات ولم يُعدَّل.</translation>
    </message>
    <message>
        <source>Le compactage de %1 a échoué : %2
Le fichier de données n'a pas été modifié ; sa copie de sécurité %3 est conservée.</source>
        <translation>فشل ضغط %1: %2
لم يُعدَّل ملف البيانات؛ تم الاحتفاظ بنسخته الاحتياطية %3.</translation>
    </message>
    <message>
        <source>Le fichier compacté n'a pas pu remplacer %1 : %2
Le fichier de données n'a pas été modifié ; sa copie de sécurité %3 est conservée.</source>
        <translation>تعذر استبدال %1 بالملف المضغوط: %2
لم يُعدَّل ملف البيانات؛ تم الاحتفاظ بنسخته الاحتياطية %3.</translation>
    </message>
    <message>
        <source>%1 n'est pas un fichier : aucune donnée n'a été restaurée.</source>
        <translation>%1 ليس ملفاً: لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>%1 est le fichier de données lui-même : aucune donnée n'a été restaurée.</source>
        <translation>%1 هو ملف البيانات نفسه: لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>%1
Aucune donnée n'a été restaurée.</source>
        <translation>%1
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>La copie de %1 a échoué : %2
Aucune donnée n'a été restaurée.</source>
        <translation>فشل نسخ %1: %2
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>La copie de sécurité de %1 n'a pas pu être faite : %2
Aucune donnée n'a été restaurée.</source>
        <translation>تعذر إنشاء النسخة الاحتياطية من %1: %2
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>Le journal de %1 n'a pas pu être retiré.
Aucune donnée n'a été restaurée.</source>
        <translation>تعذرت إزالة سجل الكتابة الخاص بـ %1.
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>Le fichier de données n'a pas pu être remplacé : %1
Aucune donnée n'a été restaurée.</source>
        <translation>تعذر استبدال ملف البيانات: %1
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>lecture des données impossible</source>
        <translation>تعذرت قراءة البيانات</translation>
    </message>
    <message>
        <source>elle vient du dossier « %1 », le dossier ouvert est « %2 »</source>
        <translation>مصدره الملف «%1»، والملف المفتوح هو «%2»</translation>
    </message>
    <message>
        <source>elle est de l'agence « %1 », le dossier ouvert est celui de l'agence « %2 »</source>
        <translation>يخص الوكالة «%1»، والملف المفتوح يخص الوكالة «%2»</translation>
    </message>
    <message>
        <source>Le contenu de l'archive %1 ne correspond plus à celui qui a été archivé : elle a été modifiée ou endommagée.</source>
        <translation>محتوى الأرشيف %1 لم يعد مطابقاً لما تمت أرشفته: لقد عُدِّل أو تلف.</translation>
    </message>
    <message>
        <source>Le dossier %1 est introuvable : aucune archive n&apos;a été écrite.</source>
        <translation>المجلد %1 غير موجود: لم يُكتب أي أرشيف.</translation>
    </message>
    <message>
        <source>Le dossier %1 n&apos;a pas pu être créé : aucune archive n&apos;a été écrite.</source>
        <translation>تعذر إنشاء المجلد %1: لم يُكتب أي أرشيف.</translation>
    </message>
    <message>
        <source>L&apos;archive n&apos;a pas pu être écrite dans %1 : %2
Les archives précédentes sont conservées.</source>
        <translation>تعذرت كتابة الأرشيف في %1: %2
تم الاحتفاظ بالأرشيفات السابقة.</translation>
    </message>
    <message>
        <source>L&apos;archive %1 n&apos;a pas pu être supprimée : aucune archive n&apos;a été ajoutée.</source>
        <translation>تعذر حذف الأرشيف %1: لم يُضف أي أرشيف.</translation>
    </message>
    <message>
        <source>L&apos;archive %1 n&apos;a pas pu devenir la génération %2 : la nouvelle archive n&apos;a pas été ajoutée.</source>
        <translation>تعذر جعل الأرشيف %1 الجيل %2: لم يُضف الأرشيف الجديد.</translation>
    </message>
    <message>
        <source>L&apos;archive %1 n&apos;a pas pu être écrite.</source>
        <translation>تعذرت كتابة الأرشيف %1.</translation>
    </message>
    <message>
        <source>La copie de sécurité de %1 n&apos;a pas pu être faite : %2
Le fichier de données n&apos;a pas été compacté ni modifié.</source>
        <translation>تعذر إنشاء النسخة الاحتياطية من %1: %2
لم يُضغط ملف البيانات ولم يُعدَّل.</translation>
    </message>
    <message>
        <source>Le compactage de %1 a échoué : %2
Le fichier de données n&apos;a pas été modifié ; sa copie de sécurité %3 est conservée.</source>
        <translation>فشل ضغط %1: %2
لم يُعدَّل ملف البيانات؛ تم الاحتفاظ بنسخته الاحتياطية %3.</translation>
    </message>
    <message>
        <source>Le fichier compacté n&apos;a pas pu remplacer %1 : %2
Le fichier de données n&apos;a pas été modifié ; sa copie de sécurité %3 est conservée.</source>
        <translation>تعذر استبدال %1 بالملف المضغوط: %2
لم يُعدَّل ملف البيانات؛ تم الاحتفاظ بنسخته الاحتياطية %3.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier : aucune donnée n&apos;a été restaurée.</source>
        <translation>%1 ليس ملفاً: لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>%1 est le fichier de données lui-même : aucune donnée n&apos;a été restaurée.</source>
        <translation>%1 هو ملف البيانات نفسه: لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>%1
Aucune donnée n&apos;a été restaurée.</source>
        <translation>%1
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>La copie de %1 a échoué : %2
Aucune donnée n&apos;a été restaurée.</source>
        <translation>فشل نسخ %1: %2
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>La copie de sécurité de %1 n&apos;a pas pu être faite : %2
Aucune donnée n&apos;a été restaurée.</source>
        <translation>تعذر إنشاء النسخة الاحتياطية من %1: %2
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>Le journal de %1 n&apos;a pas pu être retiré.
Aucune donnée n&apos;a été restaurée.</source>
        <translation>تعذرت إزالة سجل الكتابة الخاص بـ %1.
لم تُسترجع أي بيانات.</translation>
    </message>
    <message>
        <source>Le fichier de données n&apos;a pas pu être remplacé : %1
Aucune donnée n&apos;a été restaurée.</source>
        <translation>تعذر استبدال ملف البيانات: %1
لم تُسترجع أي بيانات.</translation>
    </message>
</context>
<context>
    <name>data::Safety</name>
    <message>
        <source>Le fichier %1 ne peut pas être ouvert : une écriture interrompue doit d'abord être annulée, et le dossier %2 est en lecture seule. Donnez le droit d'écrire dans ce dossier, puis ouvrez le fichier à nouveau. Le fichier n'est pas endommagé : ne le supprimez pas.</source>
        <translation>تعذر فتح الملف %1: يجب أولاً إلغاء كتابة توقفت قبل اكتمالها، والمجلد %2 للقراءة فقط. امنح صلاحية الكتابة في هذا المجلد ثم افتح الملف من جديد. الملف غير تالف: لا تحذفه.</translation>
    </message>
    <message>
        <source>Le fichier %1 est utilisé par un autre programme. Fermez ce programme, puis ouvrez le fichier à nouveau. Le fichier n'est pas endommagé.</source>
        <translation>الملف %1 مستعمل من طرف برنامج آخر. أغلق ذلك البرنامج ثم افتح الملف من جديد. الملف غير تالف.</translation>
    </message>
    <message>
        <source>Le fichier %1 est endommagé : %2</source>
        <translation>الملف %1 تالف: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un fichier de données Autelia.</source>
        <translation>الملف %1 ليس ملف بيانات Autelia.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas la structure attendue. %2</source>
        <translation>بنية الملف %1 غير مطابقة. %2</translation>
    </message>
    <message>
        <source>Le fichier de données %1 est introuvable.</source>
        <translation>ملف البيانات %1 غير موجود.</translation>
    </message>
    <message>
        <source>Ouverture de %1 impossible : %2</source>
        <translation>تعذر فتح %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être lu : %2</source>
        <translation>تعذرت قراءة الملف %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 est en lecture seule : vous pouvez consulter les données, mais aucune modification ne pourra être enregistrée.</source>
        <translation>الملف %1 للقراءة فقط: يمكنك الاطلاع على البيانات، لكن لا يمكن حفظ أي تعديل.</translation>
    </message>
    <message>
        <source>vérification sans réponse</source>
        <translation>التحقق لم يُعطِ أي جواب</translation>
    </message>
    <message>
        <source>Une écriture interrompue n'a pas pu être annulée dans %1 : le fichier n'a pas été déplacé.</source>
        <translation>تعذر إلغاء كتابة توقفت قبل اكتمالها في %1: لم يُنقل الملف.</translation>
    </message>
    <message>
        <source>Lecture de %1 impossible : %2</source>
        <translation>تعذرت قراءة %1: %2</translation>
    </message>
    <message>
        <source>Écriture de %1 impossible : %2</source>
        <translation>تعذرت كتابة %1: %2</translation>
    </message>
    <message>
        <source>Copie vers %1 impossible : %2</source>
        <translation>تعذر النسخ إلى %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 existe déjà.</source>
        <translation>الملف %1 موجود مسبقاً.</translation>
    </message>
    <message>
        <source>Copie de %1 vers %2 impossible : %3</source>
        <translation>تعذر نسخ %1 إلى %2: %3</translation>
    </message>
    <message>
        <source>La copie de %1 vers %2 a échoué à la vérification : %3</source>
        <translation>فشلت نسخة %1 إلى %2 في التحقق: %3</translation>
    </message>
    <message>
        <source>Renommage de %1 impossible.</source>
        <translation>تعذرت إعادة تسمية %1.</translation>
    </message>
    <message>
        <source>Le fichier %1 porte une écriture interrompue (le journal %2 est à côté) qui n'a pas encore été annulée. Ouvrez-le dans le programme : l'écriture sera annulée et le fichier utilisable. Ne supprimez pas le journal.</source>
        <translation>يحمل الملف %1 كتابة توقفت قبل اكتمالها (سجل الكتابة %2 بجانبه) ولم تُلغَ بعد. افتحه في البرنامج: ستُلغى الكتابة ويصبح الملف صالحاً للاستعمال. لا تحذف سجل الكتابة.</translation>
    </message>
    <message>
        <source>déclencheur « %1 »</source>
        <translation>مُشغِّل «%1»</translation>
    </message>
    <message>
        <source>vue « %1 »</source>
        <translation>عرض «%1»</translation>
    </message>
    <message>
        <source>index « %1 »</source>
        <translation>فهرس «%1»</translation>
    </message>
    <message>
        <source>colonne « %1.%2 »</source>
        <translation>عمود «%1.%2»</translation>
    </message>
    <message>
        <source>table « %1 »</source>
        <translation>جدول «%1»</translation>
    </message>
    <message>
        <source>liste des tables illisible</source>
        <translation>قائمة الجداول غير مقروءة</translation>
    </message>
    <message>
        <source>%1 n'a pas pu être retiré : %2</source>
        <translation>تعذرت إزالة %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 contient des éléments que le programme ne définit pas : %2.</source>
        <translation>يحتوي الملف %1 على عناصر لا يعرّفها البرنامج: %2.</translation>
    </message>
    <message>
        <source>le disque de %1 est plein</source>
        <translation>القرص الذي يحوي %1 ممتلئ</translation>
    </message>
    <message>
        <source>le dossier %1 n'accepte pas l'écriture (lecture seule ou droits insuffisants)</source>
        <translation>المجلد %1 لا يقبل الكتابة (للقراءة فقط أو صلاحيات غير كافية)</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut pas être ouvert : une écriture interrompue doit d&apos;abord être annulée, et le dossier %2 est en lecture seule. Donnez le droit d&apos;écrire dans ce dossier, puis ouvrez le fichier à nouveau. Le fichier n&apos;est pas endommagé : ne le supprimez pas.</source>
        <translation>تعذر فتح الملف %1: يجب أولاً إلغاء كتابة توقفت قبل اكتمالها، والمجلد %2 للقراءة فقط. امنح صلاحية الكتابة في هذا المجلد ثم افتح الملف من جديد. الملف غير تالف: لا تحذفه.</translation>
    </message>
    <message>
        <source>Le fichier %1 est utilisé par un autre programme. Fermez ce programme, puis ouvrez le fichier à nouveau. Le fichier n&apos;est pas endommagé.</source>
        <translation>الملف %1 مستعمل من طرف برنامج آخر. أغلق ذلك البرنامج ثم افتح الملف من جديد. الملف غير تالف.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un fichier de données Autelia.</source>
        <translation>الملف %1 ليس ملف بيانات Autelia.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;a pas la structure attendue. %2</source>
        <translation>بنية الملف %1 غير مطابقة. %2</translation>
    </message>
    <message>
        <source>Une écriture interrompue n&apos;a pas pu être annulée dans %1 : le fichier n&apos;a pas été déplacé.</source>
        <translation>تعذر إلغاء كتابة توقفت قبل اكتمالها في %1: لم يُنقل الملف.</translation>
    </message>
</context>
<context>
    <name>data::Salvage</name>
    <message>
        <source>l'outil sqlite3 n'a pas pu être lancé : %1</source>
        <translation>تعذر تشغيل أداة sqlite3: %1</translation>
    </message>
    <message>
        <source>l'outil sqlite3 ne répond plus</source>
        <translation>أداة sqlite3 لا تستجيب</translation>
    </message>
    <message>
        <source>l'outil sqlite3 s'est arrêté : %1</source>
        <translation>توقفت أداة sqlite3: %1</translation>
    </message>
    <message>
        <source>création des tables impossible</source>
        <translation>تعذر إنشاء الجداول</translation>
    </message>
    <message>
        <source>la liste des tables est illisible (%1)</source>
        <translation>قائمة الجداول غير مقروءة (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%1 : %n ligne(s)</source>
        <translation>
            <numerusform>%1: لا سطر</numerusform>
            <numerusform>%1: سطر واحد</numerusform>
            <numerusform>%1: سطران</numerusform>
            <numerusform>%1: %n أسطر</numerusform>
            <numerusform>%1: %n سطراً</numerusform>
            <numerusform>%1: %n سطر</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ligne(s) n'ont pu être rattachées à aucune table.</source>
        <translation>
            <numerusform>لم يُلحق أي سطر بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق سطر واحد بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق سطرين بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق %n أسطر بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق %n سطراً بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق %n سطر بأي جدول.</numerusform>
        </translation>
    </message>
    <message>
        <source>Le fichier %1 existe déjà.</source>
        <translation>الملف %1 موجود مسبقاً.</translation>
    </message>
    <message>
        <source>Dossier de travail impossible : %1</source>
        <translation>تعذر إنشاء مجلد العمل: %1</translation>
    </message>
    <message>
        <source>copie impossible</source>
        <translation>النسخ غير ممكن</translation>
    </message>
    <message>
        <source>La récupération de %1 a échoué : %2</source>
        <translation>فشل إنقاذ بيانات %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 : %n ligne(s) récupérée(s)</source>
        <translation>
            <numerusform>%1: لم يُنقذ أي سطر</numerusform>
            <numerusform>%1: سطر واحد مُنقذ</numerusform>
            <numerusform>%1: سطران مُنقذان</numerusform>
            <numerusform>%1: %n أسطر مُنقذة</numerusform>
            <numerusform>%1: %n سطراً مُنقذاً</numerusform>
            <numerusform>%1: %n سطر مُنقذ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n ligne(s) perdue(s)</source>
        <translation>
            <numerusform>، لا سطر مفقود</numerusform>
            <numerusform>، سطر واحد مفقود</numerusform>
            <numerusform>، سطران مفقودان</numerusform>
            <numerusform>، %n أسطر مفقودة</numerusform>
            <numerusform>، %n سطراً مفقوداً</numerusform>
            <numerusform>، %n سطر مفقود</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n page(s) illisible(s) dont les lignes ne peuvent être comptées</source>
        <translation>
            <numerusform>، لا صفحة غير مقروءة</numerusform>
            <numerusform>، صفحة واحدة غير مقروءة لا يمكن عدّ أسطرها</numerusform>
            <numerusform>، صفحتان غير مقروءتين لا يمكن عدّ أسطرهما</numerusform>
            <numerusform>، %n صفحات غير مقروءة لا يمكن عدّ أسطرها</numerusform>
            <numerusform>، %n صفحة غير مقروءة لا يمكن عدّ أسطرها</numerusform>
            <numerusform>، %n صفحة غير مقروءة لا يمكن عدّ أسطرها</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, dont %n incomplète(s)</source>
        <translation>
            <numerusform>، لا سطر ناقص</numerusform>
            <numerusform>، منها سطر واحد ناقص</numerusform>
            <numerusform>، منها سطران ناقصان</numerusform>
            <numerusform>، منها %n أسطر ناقصة</numerusform>
            <numerusform>، منها %n سطراً ناقصاً</numerusform>
            <numerusform>، منها %n سطر ناقص</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n doublon(s) écarté(s)</source>
        <translation>
            <numerusform>، لا تكرار</numerusform>
            <numerusform>، تكرار واحد مُستبعد</numerusform>
            <numerusform>، تكراران مُستبعدان</numerusform>
            <numerusform>، %n تكرارات مُستبعدة</numerusform>
            <numerusform>، %n تكراراً مُستبعداً</numerusform>
            <numerusform>، %n تكرار مُستبعد</numerusform>
        </translation>
    </message>
    <message>
        <source>Lecture de %1 impossible : %2</source>
        <translation>تعذرت قراءة %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 ne contient aucune page lisible.</source>
        <translation>لا يحتوي الملف %1 على أي صفحة مقروءة.</translation>
    </message>
    <message>
        <source>l&apos;outil sqlite3 n&apos;a pas pu être lancé : %1</source>
        <translation>تعذر تشغيل أداة sqlite3: %1</translation>
    </message>
    <message>
        <source>l&apos;outil sqlite3 ne répond plus</source>
        <translation>أداة sqlite3 لا تستجيب</translation>
    </message>
    <message>
        <source>l&apos;outil sqlite3 s&apos;est arrêté : %1</source>
        <translation>توقفت أداة sqlite3: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n ligne(s) n&apos;ont pu être rattachées à aucune table.</source>
        <translation>
            <numerusform>لم يُلحق أي سطر بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق سطر واحد بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق سطرين بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق %n أسطر بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق %n سطراً بأي جدول.</numerusform>
            <numerusform>تعذر إلحاق %n سطر بأي جدول.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>fleet</name>
    <message>
        <source>Lecture des véhicules impossible : %1</source>
        <translation>تعذرت قراءة السيارات: %1</translation>
    </message>
    <message>
        <source>Entrez le nemuro de voitures</source>
        <translation>أدخل رقم ترقيم السيارة</translation>
    </message>
    <message>
        <source>Le nemuro de cette voiture existe déjà</source>
        <translation>رقم ترقيم هذه السيارة موجود مسبقاً</translation>
    </message>
    <message>
        <source>Le véhicule %1 est sorti sur le contrat N° %2 : enregistrez son retour avant de le supprimer.</source>
        <translation>السيارة %1 مؤجَّرة بالعقد رقم %2: سجّل عودتها قبل حذفها.</translation>
    </message>
</context>
<context>
    <name>fleet::AlertBlock</name>
    <message>
        <source>Nombre de Véhicule en sortie : </source>
        <translation>عدد السيارات المؤجرة حالياً: </translation>
    </message>
    <message>
        <source>Nombre de Véhicule disponibles : </source>
        <translation>عدد السيارات المتوفرة: </translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement vidange</source>
        <translation>عدد السيارات المعنية بتغيير الزيت</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement d'Assurance</source>
        <translation>عدد السيارات المعنية بتجديد التأمين</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement  de Scanaire</source>
        <translation>عدد السيارات المعنية بالمراقبة التقنية</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement de la chaine</source>
        <translation>عدد السيارات المعنية بتغيير سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Nombre de Véhicule de Changement d&apos;Assurance</source>
        <translation>عدد السيارات المعنية بتجديد التأمين</translation>
    </message>
</context>
<context>
    <name>fleet::AlertListWindow</name>
    <message>
        <source>Changement Achant</source>
        <translation>تغيير سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Alerte (Chaine)</source>
        <translation>تنبيه (سلسلة التوزيع)</translation>
    </message>
    <message>
        <source>Changement Videnge</source>
        <translation>تغيير الزيت</translation>
    </message>
    <message>
        <source>Alerte (Vidnage)</source>
        <translation>تنبيه (تغيير الزيت)</translation>
    </message>
    <message>
        <source>Changement d'assurance</source>
        <translation>تجديد التأمين</translation>
    </message>
    <message>
        <source>Nbr Jour resté</source>
        <translation>عدد الأيام المتبقية</translation>
    </message>
    <message>
        <source>Changement Scanaire</source>
        <translation>المراقبة التقنية</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Modele</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>Changement d&apos;assurance</source>
        <translation>تجديد التأمين</translation>
    </message>
</context>
<context>
    <name>fleet::AvailableWindow</name>
    <message>
        <source>vehicule Desponiple</source>
        <translation>السيارات المتوفرة</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>Modele</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>désponible</source>
        <translation>متوفرة</translation>
    </message>
</context>
<context>
    <name>fleet::NextMileageWindow</name>
    <message>
        <source>Prochaine kilométrage</source>
        <translation>عداد التغيير القادم</translation>
    </message>
    <message>
        <source>kilométrage actuel</source>
        <translation>العداد الحالي</translation>
    </message>
    <message>
        <source>Nbr de kilomètre pour</source>
        <translation>عدد الكيلومترات</translation>
    </message>
    <message>
        <source> Changer la chaine</source>
        <translation>لتغيير سلسلة التوزيع</translation>
    </message>
    <message>
        <source>faire le vidange</source>
        <translation>لتغيير الزيت</translation>
    </message>
    <message>
        <source>Calculer</source>
        <translation>حساب</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Le nombre de kilomètres entre deux changements est vide.</source>
        <translation>عدد الكيلومترات بين تغييرين فارغ.</translation>
    </message>
    <message>
        <source>Le kilométrage actuel est vide.</source>
        <translation>العداد الحالي فارغ.</translation>
    </message>
</context>
<context>
    <name>fleet::VehicleWindow</name>
    <message>
        <source>Véhicules</source>
        <translation>السيارات</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Libellé véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Nbre = </source>
        <translation>العدد = </translation>
    </message>
    <message>
        <source>Choix</source>
        <translation>في الخدمة</translation>
    </message>
    <message>
        <source>Desponiple</source>
        <translation>متوفرة</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>اللون</translation>
    </message>
    <message>
        <source>N° de serie</source>
        <translation>رقم الهيكل</translation>
    </message>
    <message>
        <source>Type Vehicule</source>
        <translation>نوع السيارة</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message>
        <source>Information sur véhicule</source>
        <translation>معلومات السيارة</translation>
    </message>
    <message>
        <source>Chaine</source>
        <translation>سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Vidange</source>
        <translation>تغيير الزيت</translation>
    </message>
    <message>
        <source>Assurance Vehicule</source>
        <translation>تأمين السيارة</translation>
    </message>
    <message>
        <source>Scanair Vehicule</source>
        <translation>المراقبة التقنية للسيارة</translation>
    </message>
    <message>
        <source>Nbr de kilomètre pour</source>
        <translation>عدد الكيلومترات</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>العلامة</translation>
    </message>
    <message>
        <source>La puissance</source>
        <translation>القوة</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>الوقود</translation>
    </message>
    <message>
        <source>Nbre de places</source>
        <translation>عدد المقاعد</translation>
    </message>
    <message>
        <source>kilométrage initial</source>
        <translation>العداد الأولي</translation>
    </message>
    <message>
        <source>kilométrage actuel</source>
        <translation>العداد الحالي</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>à</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>تنبيه</translation>
    </message>
    <message>
        <source> Changer la chaine</source>
        <translation>لتغيير سلسلة التوزيع</translation>
    </message>
    <message>
        <source>Prochaine kilométrage</source>
        <translation>عداد التغيير القادم</translation>
    </message>
    <message>
        <source>Alert pour le Changement</source>
        <translation>تنبيه تغيير</translation>
    </message>
    <message>
        <source>de la Chaine</source>
        <translation>سلسلة التوزيع</translation>
    </message>
    <message>
        <source>faire le vidange</source>
        <translation>لتغيير الزيت</translation>
    </message>
    <message>
        <source>Alert de Vidange</source>
        <translation>تنبيه تغيير الزيت</translation>
    </message>
    <message>
        <source>Jour</source>
        <translation>يوم</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>الصورة</translation>
    </message>
    <message>
        <source>Charger la Photo de vehicule</source>
        <translation>اختيار صورة السيارة</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Entrez le nemuro de voitures</source>
        <translation>أدخل رقم ترقيم السيارة</translation>
    </message>
    <message>
        <source>Le nemuro de cette voiture existe déjà</source>
        <translation>رقم ترقيم هذه السيارة موجود مسبقاً</translation>
    </message>
    <message>
        <source>Date de fin est inférieure à la date de début</source>
        <translation>تاريخ النهاية يسبق تاريخ البداية</translation>
    </message>
    <message>
        <source>Confirmez d'abord l'immatricule avec la touche Entrée.</source>
        <translation>أكّد رقم الترقيم أولاً بالضغط على مفتاح الإدخال.</translation>
    </message>
    <message>
        <source>Voules vous enregsitre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Voules vous supprimer de cette voiture</source>
        <translation>هل تريد حذف هذه السيارة؟</translation>
    </message>
    <message>
        <source>Nous avons enregistré avec succès</source>
        <translation>تم الحفظ بنجاح</translation>
    </message>
    <message>
        <source>Fichier image bmp (*.bmp)</source>
        <translation>ملف صورة bmp (*.bmp)</translation>
    </message>
    <message>
        <source>Le véhicule %1 a des réservations à venir :
%2
Elles resteront sans véhicule. Continuer ?</source>
        <translation>للسيارة %1 حجوزات قادمة:
%2
ستبقى بدون سيارة. هل تريد المتابعة؟</translation>
    </message>
    <message>
        <source>Confirmez d&apos;abord l&apos;immatricule avec la touche Entrée.</source>
        <translation>أكّد رقم الترقيم أولاً بالضغط على مفتاح الإدخال.</translation>
    </message>
    <message>
        <source>Essence</source>
        <translation>بنزين</translation>
    </message>
    <message>
        <source>Diesel</source>
        <translation>مازوت</translation>
    </message>
</context>
<context>
    <name>fleet::VehiclesOutWindow</name>
    <message>
        <source>Valider vehicule sortier</source>
        <translation>السيارات المؤجرة حالياً</translation>
    </message>
    <message>
        <source>Information de Contrat</source>
        <translation>معلومات العقد</translation>
    </message>
    <message>
        <source>Numéro  Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Date Contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Nombre de Jour</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Date Dbu</source>
        <translation>تاريخ البداية</translation>
    </message>
    <message>
        <source>Date Fin</source>
        <translation>تاريخ النهاية</translation>
    </message>
    <message>
        <source>Information de Client</source>
        <translation>معلومات الزبون</translation>
    </message>
    <message>
        <source>Nom </source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>النقال</translation>
    </message>
    <message>
        <source>Information de Socité</source>
        <translation>معلومات المؤسسة</translation>
    </message>
    <message>
        <source>Raison Sociale</source>
        <translation>التسمية الاجتماعية</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Modele</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>التالي</translation>
    </message>
</context>
<context>
    <name>parties::AgencyWindow</name>
    <message>
        <source>Information d'agence </source>
        <translation>معلومات الوكالة </translation>
    </message>
    <message>
        <source>Information d'Agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Nom d'agence</source>
        <translation>اسم الوكالة</translation>
    </message>
    <message>
        <source>Suite nom d'agnce</source>
        <translation>تتمة اسم الوكالة</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° identification fiscale</source>
        <translation>رقم التعريف الجبائي</translation>
    </message>
    <message>
        <source>N° RC</source>
        <translation>رقم السجل التجاري</translation>
    </message>
    <message>
        <source>N° Id Statistique</source>
        <translation>رقم التعريف الإحصائي</translation>
    </message>
    <message>
        <source>Wilaya</source>
        <translation>الولاية</translation>
    </message>
    <message>
        <source>Code activite</source>
        <translation>رمز النشاط</translation>
    </message>
    <message>
        <source>Libellé d'activité</source>
        <translation>تسمية النشاط</translation>
    </message>
    <message>
        <source>N° article activite</source>
        <translation>رقم المادة الجبائية</translation>
    </message>
    <message>
        <source>Agence</source>
        <translation>الوكالة البنكية</translation>
    </message>
    <message>
        <source>N° Compte</source>
        <translation>رقم الحساب</translation>
    </message>
    <message>
        <source>Tél Fix</source>
        <translation>الهاتف الثابت</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>الفاكس</translation>
    </message>
    <message>
        <source>Mobile1</source>
        <translation>النقال 1</translation>
    </message>
    <message>
        <source>Mobile2</source>
        <translation>النقال 2</translation>
    </message>
    <message>
        <source>Charger Logo</source>
        <translation>اختيار الشعار</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>voir</source>
        <translation>معاينة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Changements ont été enregistrés</source>
        <translation>تم حفظ التغييرات</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>الشعار</translation>
    </message>
    <message>
        <source>Information d&apos;agence </source>
        <translation>معلومات الوكالة </translation>
    </message>
    <message>
        <source>Information d&apos;Agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Nom d&apos;agence</source>
        <translation>اسم الوكالة</translation>
    </message>
    <message>
        <source>Suite nom d&apos;agnce</source>
        <translation>تتمة اسم الوكالة</translation>
    </message>
    <message>
        <source>Libellé d&apos;activité</source>
        <translation>تسمية النشاط</translation>
    </message>
    <message>
        <source>Heures de grâce au retour</source>
        <translation>ساعات السماح عند العودة</translation>
    </message>
    <message>
        <source>Prix du litre de carburant</source>
        <translation>سعر لتر الوقود</translation>
    </message>
</context>
<context>
    <name>parties::ClientWindow</name>
    <message>
        <source>Clients</source>
        <translation>الزبائن</translation>
    </message>
    <message>
        <source>Numéro Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Date de naissance</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Lieu de naissance</source>
        <translation>مكان الميلاد</translation>
    </message>
    <message>
        <source>Prénom père</source>
        <translation>اسم الأب</translation>
    </message>
    <message>
        <source>Nom/prenom mère</source>
        <translation>لقب واسم الأم</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Fonction</source>
        <translation>المهنة</translation>
    </message>
    <message>
        <source>Téléphone fix</source>
        <translation>الهاتف الثابت</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>النقال</translation>
    </message>
    <message>
        <source>Mobile 1</source>
        <translation>النقال 1</translation>
    </message>
    <message>
        <source>Mobile 2</source>
        <translation>النقال 2</translation>
    </message>
    <message>
        <source>N° permis de conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>delivré par</source>
        <translation>جهة الإصدار</translation>
    </message>
    <message>
        <source>Type de permis</source>
        <translation>صنف الرخصة</translation>
    </message>
    <message>
        <source>N° carte d'identité</source>
        <translation>رقم بطاقة التعريف الوطنية</translation>
    </message>
    <message>
        <source>N° passeport</source>
        <translation>رقم جواز السفر</translation>
    </message>
    <message>
        <source>Voulez vous Enregistre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source> Voulez vous supprimer des données</source>
        <translation>هل تريد حذف البيانات؟</translation>
    </message>
    <message>
        <source>Tous les numéros de client (P\0001 à P\9999) sont utilisés : aucun nouveau client ne peut être créé.</source>
        <translation>جميع أرقام الزبائن (من P\0001 إلى P\9999) مستعملة: لا يمكن إنشاء زبون جديد.</translation>
    </message>
    <message>
        <source>Créer Contrat</source>
        <translation>إنشاء عقد</translation>
    </message>
    <message>
        <source>Liste contrat</source>
        <translation>قائمة العقود</translation>
    </message>
    <message>
        <source>N° carte d&apos;identité</source>
        <translation>رقم بطاقة التعريف الوطنية</translation>
    </message>
    <message>
        <source>Client refusé</source>
        <translation>زبون مرفوض</translation>
    </message>
    <message>
        <source>Motif du refus</source>
        <translation>سبب الرفض</translation>
    </message>
</context>
<context>
    <name>parties::CompanyWindow</name>
    <message>
        <source>Ficche Entreprise</source>
        <translation>بطاقة المؤسسات</translation>
    </message>
    <message>
        <source>Numéro Entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Libellé entreprise</source>
        <translation>تسمية المؤسسة</translation>
    </message>
    <message>
        <source>Numéro Entreprise </source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Tous les numéros d'entreprise (S\0001 à S\9999) sont utilisés : aucune nouvelle entreprise ne peut être créée.</source>
        <translation>جميع أرقام المؤسسات (من S\0001 إلى S\9999) مستعملة: لا يمكن إنشاء مؤسسة جديدة.</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Rasin sociale</source>
        <translation>التسمية الاجتماعية</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° RC</source>
        <translation>رقم السجل التجاري</translation>
    </message>
    <message>
        <source>NIS</source>
        <translation>رقم التعريف الإحصائي</translation>
    </message>
    <message>
        <source>NIF</source>
        <translation>رقم التعريف الجبائي</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>الفاكس</translation>
    </message>
    <message>
        <source>Voulez vous enregistre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source> Voulez vous supprimer des données </source>
        <translation>هل تريد حذف البيانات؟</translation>
    </message>
    <message>
        <source>Créer Contrat</source>
        <translation>إنشاء عقد</translation>
    </message>
    <message>
        <source>Liste contrat</source>
        <translation>قائمة العقود</translation>
    </message>
    <message>
        <source>Tous les numéros d&apos;entreprise (S\0001 à S\9999) sont utilisés : aucune nouvelle entreprise ne peut être créée.</source>
        <translation>جميع أرقام المؤسسات (من S\0001 إلى S\9999) مستعملة: لا يمكن إنشاء مؤسسة جديدة.</translation>
    </message>
    <message>
        <source>Entreprise refusée</source>
        <translation>مؤسسة مرفوضة</translation>
    </message>
    <message>
        <source>Motif du refus</source>
        <translation>سبب الرفض</translation>
    </message>
</context>
<context>
    <name>parties::DriverWindow</name>
    <message>
        <source>Chauffeurs</source>
        <translation>السائقون</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>الرقم</translation>
    </message>
    <message>
        <source>Nom chauffeur</source>
        <translation>لقب السائق</translation>
    </message>
    <message>
        <source>Prenom chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>N° Chauffeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>Prénom chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>Date de naissance</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Lieu de naissance</source>
        <translation>مكان الميلاد</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° permis conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Delivré par</source>
        <translation>جهة الإصدار</translation>
    </message>
    <message>
        <source>Tél</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Voulez vous enregsitre des donnneés </source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Voulez vous supprimer chouffeur</source>
        <translation>هل تريد حذف السائق؟</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Ce chiffre existe déjà</source>
        <translation>هذا الرقم موجود مسبقاً</translation>
    </message>
</context>
<context>
    <name>planning</name>
    <message>
        <source>Lecture impossible : %1</source>
        <translation>تعذرت القراءة: %1</translation>
    </message>
    <message>
        <source>Contrats en retard</source>
        <translation>العقود المتأخرة</translation>
    </message>
    <message>
        <source>Numéro Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Date retour prévue</source>
        <translation>تاريخ العودة المقرر</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Nombre de contrats en retard : </source>
        <translation>عدد العقود المتأخرة: </translation>
    </message>
    <message>
        <source>Réservations qui commencent aujourd'hui : </source>
        <translation>الحجوزات التي تبدأ اليوم: </translation>
    </message>
    <message>
        <source>Lecture des véhicules impossible : %1</source>
        <translation>تعذرت قراءة السيارات: %1</translation>
    </message>
    <message>
        <source>Réservation de %1 du %2 au %3</source>
        <translation>حجز %1 من %2 إلى %3</translation>
    </message>
    <message>
        <source>Contrat %1 de %2 du %3 au %4, véhicule pas encore rendu</source>
        <translation>العقد %1 لـ %2 من %3 إلى %4، السيارة لم تُرجع بعد</translation>
    </message>
    <message>
        <source>Contrat %1 de %2 du %3 au %4</source>
        <translation>العقد %1 لـ %2 من %3 إلى %4</translation>
    </message>
    <message>
        <source>Lecture des contrats impossible : %1</source>
        <translation>تعذرت قراءة العقود: %1</translation>
    </message>
    <message>
        <source>Lecture des réservations impossible : %1</source>
        <translation>تعذرت قراءة الحجوزات: %1</translation>
    </message>
    <message>
        <source>Choisissez le véhicule de la réservation.</source>
        <translation>اختر سيارة الحجز.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n'existe pas.</source>
        <translation>السيارة %1 غير موجودة.</translation>
    </message>
    <message>
        <source>Choisissez le client de la réservation.</source>
        <translation>اختر زبون الحجز.</translation>
    </message>
    <message>
        <source>Le client %1 n'existe pas.</source>
        <translation>الزبون %1 غير موجود.</translation>
    </message>
    <message>
        <source>Donnez les dates de début et de fin de la réservation.</source>
        <translation>أدخل تاريخي بداية الحجز ونهايته.</translation>
    </message>
    <message>
        <source>La fin de la réservation doit suivre son début.</source>
        <translation>يجب أن تأتي نهاية الحجز بعد بدايته.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n'est pas libre du %2 au %3 :
%4</source>
        <translation>السيارة %1 غير متوفرة من %2 إلى %3:
%4</translation>
    </message>
    <message>
        <source>Aucune réservation en cours de saisie.</source>
        <translation>لا يوجد حجز قيد الإدخال.</translation>
    </message>
    <message>
        <source>Une réservation est déjà en cours de saisie.</source>
        <translation>يوجد حجز قيد الإدخال.</translation>
    </message>
    <message>
        <source>Cette réservation n'existe plus.</source>
        <translation>هذا الحجز لم يعد موجوداً.</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>متوفرة</translation>
    </message>
</context>
<context>
    <name>planning::PlanningBoard</name>
    <message>
        <source>Réservation</source>
        <translation>الحجز</translation>
    </message>
    <message>
        <source>Contrat en cours</source>
        <translation>عقد جارٍ</translation>
    </message>
    <message>
        <source>Contrat en retard</source>
        <translation>عقد متأخر</translation>
    </message>
    <message>
        <source>Contrat rendu</source>
        <translation>عقد مُرجع</translation>
    </message>
    <message>
        <source>%1 N° %2</source>
        <translation>%1 رقم %2</translation>
    </message>
    <message>
        <source>Du %1 au %2</source>
        <translation>من %1 إلى %2</translation>
    </message>
    <message>
        <source>Montant : %1</source>
        <translation>المبلغ: %1</translation>
    </message>
    <message>
        <source>Véhicules : %1</source>
        <translation>السيارات: %1</translation>
    </message>
</context>
<context>
    <name>planning::PlanningWindow</name>
    <message>
        <source>Libres seulement</source>
        <translation>المتوفرة فقط</translation>
    </message>
    <message>
        <source>Planning</source>
        <translation>المخطط</translation>
    </message>
    <message>
        <source>Planning des véhicules</source>
        <translation>مخطط السيارات</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Aujourd'hui</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Réservations</source>
        <translation>الحجوزات</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Semaine</source>
        <translation>أسبوع</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>شهر</translation>
    </message>
    <message>
        <source>Trimestre</source>
        <translation>ثلاثة أشهر</translation>
    </message>
    <message>
        <source>Les véhicules en service que rien ne retient sur la période</source>
        <translation>السيارات في الخدمة التي لا يشغلها شيء خلال الفترة</translation>
    </message>
    <message>
        <source>Immatricule ou client</source>
        <translation>رقم الترقيم أو الزبون</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>العلامة</translation>
    </message>
    <message>
        <source>Tous les types</source>
        <translation>كل الأنواع</translation>
    </message>
    <message>
        <source>Toutes les marques</source>
        <translation>كل العلامات</translation>
    </message>
</context>
<context>
    <name>planning::ReservationWindow</name>
    <message>
        <source>Réservations</source>
        <translation>الحجوزات</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>البداية</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>النهاية</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Véhicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Premier jour</source>
        <translation>اليوم الأول</translation>
    </message>
    <message>
        <source>Jour de retour</source>
        <translation>يوم العودة</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Voulez vous annuler cette réservation ?</source>
        <translation>هل تريد إلغاء هذا الحجز؟</translation>
    </message>
    <message>
        <source>Imprimer la liste</source>
        <translation>طباعة القائمة</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Donnez une période : la fin ne précède pas le début.</source>
        <translation>أدخل فترة: لا تسبق النهاية البداية.</translation>
    </message>
    <message>
        <source>Créer Contrat</source>
        <translation>إنشاء عقد</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
</context>
<context>
    <name>rental</name>
    <message>
        <source>L'assurance du véhicule se termine le %1, avant la date de retour.</source>
        <translation>ينتهي تأمين السيارة في %1، قبل تاريخ العودة.</translation>
    </message>
    <message>
        <source>Le contrôle technique du véhicule se termine le %1, avant la date de retour.</source>
        <translation>تنتهي المراقبة التقنية للسيارة في %1، قبل تاريخ العودة.</translation>
    </message>
    <message>
        <source>La vidange du véhicule est due depuis %1 km.</source>
        <translation>تغيير زيت السيارة مستحق منذ %1 كلم.</translation>
    </message>
    <message>
        <source>Le changement de chaîne du véhicule est dû depuis %1 km.</source>
        <translation>تغيير سلسلة التوزيع للسيارة مستحق منذ %1 كلم.</translation>
    </message>
    <message>
        <source>Le permis du client a été délivré le %1, il y a moins de 2 ans.</source>
        <translation>صدرت رخصة سياقة الزبون في %1، منذ أقل من سنتين.</translation>
    </message>
    <message>
        <source>Le client, né le %1, a moins de 25 ans.</source>
        <translation>الزبون، المولود في %1، يقل عمره عن 25 سنة.</translation>
    </message>
    <message>
        <source>Conditions de l'agence :</source>
        <translation>شروط الوكالة:</translation>
    </message>
    <message>
        <source>Lecture des contrats impossible : %1</source>
        <translation>تعذرت قراءة العقود: %1</translation>
    </message>
    <message>
        <source>Le contrat N° %1 n'existe plus.</source>
        <translation>العقد رقم %1 لم يعد موجوداً.</translation>
    </message>
    <message>
        <source>Le numéro de contrat est vide.</source>
        <translation>رقم العقد فارغ.</translation>
    </message>
    <message>
        <source>Aucun contrat en cours de saisie.</source>
        <translation>لا يوجد عقد قيد الإدخال.</translation>
    </message>
    <message>
        <source>Le numéro de contrat %1 appartient déjà à un autre contrat : choisissez un autre numéro.</source>
        <translation>رقم العقد %1 مستعمل لعقد آخر: اختر رقماً آخر.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 est introuvable.</source>
        <translation>العقد رقم %1 غير موجود.</translation>
    </message>
    <message>
        <source>Lecture du contrat impossible : %1</source>
        <translation>تعذرت قراءة العقد: %1</translation>
    </message>
    <message>
        <source>Lecture du chauffeur impossible : %1</source>
        <translation>تعذرت قراءة السائق: %1</translation>
    </message>
    <message>
        <source>Le contrat N° %1 ne peut être imprimé : il n'existe plus, ou son client ou son véhicule manque.</source>
        <translation>لا يمكن طباعة العقد رقم %1: لم يعد موجوداً، أو أن زبونه أو سيارته غير موجودين.</translation>
    </message>
    <message>
        <source>Le véhicule %1 n'est pas libre sur ces dates :
%2</source>
        <translation>السيارة %1 غير متوفرة في هذه التواريخ:
%2</translation>
    </message>
    <message>
        <source>Le véhicule %1 est déjà sorti sur le contrat N° %2 : il ne peut pas être loué une seconde fois.</source>
        <translation>السيارة %1 مؤجَّرة بالعقد رقم %2: لا يمكن كراؤها مرة ثانية.</translation>
    </message>
    <message>
        <source>Véhicule sorti sans contrat en cours</source>
        <translation>سيارة مؤجَّرة بدون عقد جارٍ</translation>
    </message>
    <message>
        <source>Véhicule disponible pris par un contrat en cours</source>
        <translation>سيارة متوفرة يشغلها عقد جارٍ</translation>
    </message>
    <message>
        <source>Deux contrats en cours sur un véhicule</source>
        <translation>عقدان جاريان على سيارة واحدة</translation>
    </message>
    <message>
        <source>Contrat sans date</source>
        <translation>عقد بدون تاريخ</translation>
    </message>
    <message>
        <source>Retour avant le départ</source>
        <translation>العودة قبل الانطلاق</translation>
    </message>
    <message>
        <source>Client ou entreprise introuvable</source>
        <translation>زبون أو مؤسسة غير موجودة</translation>
    </message>
    <message>
        <source>Véhicule introuvable</source>
        <translation>سيارة غير موجودة</translation>
    </message>
    <message>
        <source>Facture à plusieurs débiteurs</source>
        <translation>فاتورة بأكثر من مدين</translation>
    </message>
    <message>
        <source>Disponibilité vide : aucun contrat en cours ne le tient.</source>
        <translation>التوفر فارغ: لا يشغلها أي عقد جارٍ.</translation>
    </message>
    <message>
        <source>Compté sorti : aucun contrat en cours ne le tient.</source>
        <translation>محسوبة مؤجَّرة: لا يشغلها أي عقد جارٍ.</translation>
    </message>
    <message>
        <source>Compté disponible alors qu'un contrat en cours le tient.</source>
        <translation>محسوبة متوفرة بينما يشغلها عقد جارٍ.</translation>
    </message>
    <message>
        <source>Contrats en cours : %1</source>
        <translation>العقود الجارية: %1</translation>
    </message>
    <message>
        <source>Pas de date de contrat.</source>
        <translation>لا يوجد تاريخ العقد.</translation>
    </message>
    <message>
        <source>Pas de date de départ.</source>
        <translation>لا يوجد تاريخ الانطلاق.</translation>
    </message>
    <message>
        <source>Départ le %1, retour le %2.</source>
        <translation>الانطلاق في %1، العودة في %2.</translation>
    </message>
    <message>
        <source>Le contrat nomme « %1 », qui n'existe plus.</source>
        <translation>العقد يذكر «%1»، وهو غير موجود.</translation>
    </message>
    <message>
        <source>Le contrat nomme le véhicule « %1 », qui n'existe plus.</source>
        <translation>العقد يذكر السيارة «%1»، وهي غير موجودة.</translation>
    </message>
    <message>
        <source>Débiteurs : %1</source>
        <translation>المدينون: %1</translation>
    </message>
    <message>
        <source>Date du contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Date de départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Nombre de jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Montant de location</source>
        <translation>مبلغ الكراء</translation>
    </message>
    <message>
        <source>Kilométrage de départ</source>
        <translation>عداد الانطلاق (كلم)</translation>
    </message>
    <message>
        <source>Le champ « %1 » est obligatoire : le contrat n'est pas enregistré.</source>
        <translation>الحقل «%1» إلزامي: لم يُحفظ العقد.</translation>
    </message>
    <message>
        <source>Le champ « %1 » n'est pas une date.</source>
        <translation>الحقل «%1» ليس تاريخاً.</translation>
    </message>
    <message>
        <source>La date de retour (%1) est antérieure à la date de départ (%2).</source>
        <translation>تاريخ العودة (%1) يسبق تاريخ الانطلاق (%2).</translation>
    </message>
    <message>
        <source>Le champ « %1 » attend un nombre entier de jours, au moins 1 : « %2 ».</source>
        <translation>الحقل «%1» يتطلب عدداً صحيحاً من الأيام، 1 على الأقل: «%2».</translation>
    </message>
    <message>
        <source>Le champ « %1 » attend un nombre positif : « %2 ».</source>
        <translation>الحقل «%1» يتطلب عدداً موجباً: «%2».</translation>
    </message>
    <message>
        <source>L&apos;assurance du véhicule se termine le %1, avant la date de retour.</source>
        <translation>ينتهي تأمين السيارة في %1، قبل تاريخ العودة.</translation>
    </message>
    <message>
        <source>Conditions de l&apos;agence :</source>
        <translation>شروط الوكالة:</translation>
    </message>
    <message>
        <source>Le contrat N° %1 n&apos;existe plus.</source>
        <translation>العقد رقم %1 لم يعد موجوداً.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 ne peut être imprimé : il n&apos;existe plus, ou son client ou son véhicule manque.</source>
        <translation>لا يمكن طباعة العقد رقم %1: لم يعد موجوداً، أو أن زبونه أو سيارته غير موجودين.</translation>
    </message>
    <message>
        <source>Le montant doit être supérieur à zéro : un remboursement se saisit avec le mode « remboursement ».</source>
        <translation>يجب أن يكون المبلغ أكبر من الصفر: يُدخَل الاسترداد بطريقة «استرداد».</translation>
    </message>
    <message>
        <source>Saisissez la date du paiement.</source>
        <translation>أدخل تاريخ التسديد.</translation>
    </message>
    <message>
        <source>Le remboursement dépasse ce qui a été payé sur ce contrat.</source>
        <translation>مبلغ الاسترداد يتجاوز ما دُفع على هذا العقد.</translation>
    </message>
    <message>
        <source>Le montant de la caution ne peut pas être négatif.</source>
        <translation>لا يمكن أن يكون مبلغ الضمان سالباً.</translation>
    </message>
    <message>
        <source>La caution retenue dépasse la caution prise.</source>
        <translation>المبلغ المحتجز يتجاوز الضمان المأخوذ.</translation>
    </message>
    <message>
        <source>Indiquez le motif de la retenue sur la caution.</source>
        <translation>أدخل سبب الاحتجاز من الضمان.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 n&apos;a ni véhicule, ni nombre de jours, ni montant par jour à facturer.</source>
        <translation>العقد رقم %1 ليس له سيارة أو عدد أيام أو سعر يومي للفوترة.</translation>
    </message>
    <message>
        <source>Numéro de facture incorrect : deux chiffres, « / », quatre chiffres.</source>
        <translation>رقم الفاتورة غير صحيح: رقمان، ثم «/»، ثم أربعة أرقام.</translation>
    </message>
    <message>
        <source>Le contrat N° %1 est déjà facturé par la facture N° %2 du %3.</source>
        <translation>العقد رقم %1 مفوتر من قبل بالفاتورة رقم %2 بتاريخ %3.</translation>
    </message>
</context>
<context>
    <name>rental::ContractListWindow</name>
    <message>
        <source>Liste contrat  d'entreprise</source>
        <translation>قائمة عقود المؤسسة</translation>
    </message>
    <message>
        <source>Liste des Contrats un client</source>
        <translation>قائمة عقود الزبون</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Date fin reservation</source>
        <translation>تاريخ نهاية الكراء</translation>
    </message>
    <message>
        <source>Date début reservation</source>
        <translation>تاريخ بداية الكراء</translation>
    </message>
    <message>
        <source>N° vehicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Supprimer contrat</source>
        <translation>حذف العقد</translation>
    </message>
    <message>
        <source>Imprimer Liste </source>
        <translation>طباعة القائمة</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source> Vooulez vous supprimer contrat</source>
        <translation>هل تريد حذف العقد؟</translation>
    </message>
    <message>
        <source> Voulez vous supprimer contrat</source>
        <translation>هل تريد حذف العقد؟</translation>
    </message>
    <message>
        <source>Liste contrat  d&apos;entreprise</source>
        <translation>قائمة عقود المؤسسة</translation>
    </message>
</context>
<context>
    <name>rental::ContractSearchWindow</name>
    <message>
        <source>Recherche Contrat Entreprise</source>
        <translation>البحث عن عقود المؤسسات</translation>
    </message>
    <message>
        <source>Recherche Contrat de Clients</source>
        <translation>البحث عن عقود الزبائن</translation>
    </message>
    <message>
        <source>Recherche les Contrats
d'entreprises</source>
        <translation>البحث عن عقود
المؤسسات</translation>
    </message>
    <message>
        <source>Recherche les
Contrats des clients</source>
        <translation>البحث عن
عقود الزبائن</translation>
    </message>
    <message>
        <source>N° Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Nbr  : </source>
        <translation>العدد: </translation>
    </message>
    <message>
        <source>Nbr :  </source>
        <translation>العدد: </translation>
    </message>
    <message>
        <source>N° Vehicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>N° Entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Date fin location</source>
        <translation>تاريخ نهاية الكراء</translation>
    </message>
    <message>
        <source>Date début location</source>
        <translation>تاريخ بداية الكراء</translation>
    </message>
    <message>
        <source>Nbr de jour</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Nbr de Jour</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Double-cliquez sur un contrat pour enregistrer le retour du véhicule.</source>
        <translation>انقر مرتين على عقد لتسجيل عودة السيارة.</translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>N° vehicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Libelle vehicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Heure départ</source>
        <translation>ساعة الانطلاق</translation>
    </message>
    <message>
        <source>lieu d'arrivée</source>
        <translation>مكان الوصول</translation>
    </message>
    <message>
        <source>Jour d'arrivée</source>
        <translation>يوم الوصول</translation>
    </message>
    <message>
        <source>Heure d'arrivée</source>
        <translation>ساعة الوصول</translation>
    </message>
    <message>
        <source>Montant de location</source>
        <translation>مبلغ الكراء</translation>
    </message>
    <message>
        <source>N° Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Libellé vehicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Montant Location</source>
        <translation>مبلغ الكراء</translation>
    </message>
    <message>
        <source>Jour départ</source>
        <translation>يوم الانطلاق</translation>
    </message>
    <message>
        <source>Lieu départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Lieu d'arrivée</source>
        <translation>مكان الوصول</translation>
    </message>
    <message>
        <source>Information du chauffeur</source>
        <translation>معلومات السائق</translation>
    </message>
    <message>
        <source>Information Chauffeur</source>
        <translation>معلومات السائق</translation>
    </message>
    <message>
        <source>Nom Chauffeur</source>
        <translation>لقب السائق</translation>
    </message>
    <message>
        <source>Prénom chauffeur</source>
        <translation>اسم السائق</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° permis conduire</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de sortie</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Date delivré par</source>
        <translation>تاريخ الإصدار</translation>
    </message>
    <message>
        <source>Montant Total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Montant total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Contrat</source>
        <translation>العقد</translation>
    </message>
    <message>
        <source>Contrat sans Chauffeur</source>
        <translation>عقد بدون سائق</translation>
    </message>
    <message>
        <source>Contrat avec Chauffeur</source>
        <translation>عقد مع سائق</translation>
    </message>
    <message>
        <source>Contrat d'exploitation</source>
        <translation>عقد جديد من هذا العقد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Il n'ya pas d'enregistrement pour la suppression</source>
        <translation>لا يوجد أي سجل للحذف</translation>
    </message>
    <message>
        <source>Pas de enregistrement pour la suppression</source>
        <translation>لا يوجد سجل للحذف</translation>
    </message>
    <message>
        <source>Voulez vous cette supprimer contrat</source>
        <translation>هل تريد حذف هذا العقد؟</translation>
    </message>
    <message>
        <source>Na pas dun contrat enregistré des informations afin de changer</source>
        <translation>لا يوجد عقد مسجل لتعديل معلوماته</translation>
    </message>
    <message>
        <source>N'a pas d'un contrat enregistré des informations afin de changer</source>
        <translation>لا يوجد عقد مسجل لتعديل معلوماته</translation>
    </message>
    <message>
        <source>Vous devez réserver contrat avant d'imprimer</source>
        <translation>يجب حفظ العقد قبل طباعته</translation>
    </message>
    <message>
        <source>Il n'existe pas de contrat pour l'impression</source>
        <translation>لا يوجد أي عقد للطباعة</translation>
    </message>
    <message>
        <source>Non enregistré un contrat pour l'exploitation de ses informations</source>
        <translation>لا يوجد عقد مسجل لاستغلال معلوماته</translation>
    </message>
    <message>
        <source>Recherche les Contrats
d&apos;entreprises</source>
        <translation>البحث عن عقود
المؤسسات</translation>
    </message>
    <message>
        <source>lieu d&apos;arrivée</source>
        <translation>مكان الوصول</translation>
    </message>
    <message>
        <source>Jour d&apos;arrivée</source>
        <translation>يوم الوصول</translation>
    </message>
    <message>
        <source>Heure d&apos;arrivée</source>
        <translation>ساعة الوصول</translation>
    </message>
    <message>
        <source>Lieu d&apos;arrivée</source>
        <translation>مكان الوصول</translation>
    </message>
    <message>
        <source>Contrat d&apos;exploitation</source>
        <translation>عقد جديد من هذا العقد</translation>
    </message>
    <message>
        <source>Il n&apos;ya pas d&apos;enregistrement pour la suppression</source>
        <translation>لا يوجد أي تسجيل للحذف</translation>
    </message>
    <message>
        <source>N&apos;a pas d&apos;un contrat enregistré des informations afin de changer</source>
        <translation>لا يوجد عقد مسجل لتعديل معلوماته</translation>
    </message>
    <message>
        <source>Vous devez réserver contrat avant d&apos;imprimer</source>
        <translation>يجب حفظ العقد قبل طباعته</translation>
    </message>
    <message>
        <source>Il n&apos;existe pas de contrat pour l&apos;impression</source>
        <translation>لا يوجد أي عقد للطباعة</translation>
    </message>
    <message>
        <source>Non enregistré un contrat pour l&apos;exploitation de ses informations</source>
        <translation>لا يوجد عقد مسجل لاستغلال معلوماته</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Il n&apos;existe pas de contrat à facturer</source>
        <translation>لا يوجد أي عقد للفوترة</translation>
    </message>
    <message>
        <source>Numéro de la facture du contrat N° %1</source>
        <translation>رقم فاتورة العقد رقم %1</translation>
    </message>
    <message>
        <source>Facture N° %1 du %2 créée pour le contrat N° %3.</source>
        <translation>أُنشئت الفاتورة رقم %1 بتاريخ %2 للعقد رقم %3.</translation>
    </message>
</context>
<context>
    <name>rental::ContractWindow</name>
    <message>
        <source>Contrat partéculier</source>
        <translation>عقد الخواص</translation>
    </message>
    <message>
        <source>Contrat Entreprise</source>
        <translation>عقد المؤسسات</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom client</source>
        <translation>لقب الزبون</translation>
    </message>
    <message>
        <source>Prénom client</source>
        <translation>اسم الزبون</translation>
    </message>
    <message>
        <source>N° entreprise</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Immatricule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Marque</source>
        <translation>العلامة</translation>
    </message>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° de contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Date Contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>الانطلاق</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Lieu départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Nbr de  Joure</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Heure départ</source>
        <translation>ساعة الانطلاق</translation>
    </message>
    <message>
        <source>Arrivier</source>
        <translation>الوصول</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>العودة</translation>
    </message>
    <message>
        <source>Date retour</source>
        <translation>تاريخ العودة</translation>
    </message>
    <message>
        <source>Déstination</source>
        <translation>الوجهة</translation>
    </message>
    <message>
        <source>Heure retour</source>
        <translation>ساعة العودة</translation>
    </message>
    <message>
        <source>Heure retour </source>
        <translation>ساعة العودة</translation>
    </message>
    <message>
        <source>Montant </source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Montant de location</source>
        <translation>مبلغ الكراء</translation>
    </message>
    <message>
        <source>Kilométrage demarage</source>
        <translation>عداد الانطلاق (كلم)</translation>
    </message>
    <message>
        <source>Montant Total</source>
        <translation>المبلغ الإجمالي</translation>
    </message>
    <message>
        <source>Observation sur vehicule</source>
        <translation>ملاحظة على السيارة</translation>
    </message>
    <message>
        <source>Observation</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Chauffeur</source>
        <translation>السائق</translation>
    </message>
    <message>
        <source>N° chaufeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>N° Chauffeur</source>
        <translation>رقم السائق</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Nouveau </source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Date de naissance</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>N° permis</source>
        <translation>رقم رخصة السياقة</translation>
    </message>
    <message>
        <source>Date de permis</source>
        <translation>تاريخ إصدار الرخصة</translation>
    </message>
    <message>
        <source>Délivré par</source>
        <translation>جهة الإصدار</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>Contrat</source>
        <translation>العقد</translation>
    </message>
    <message>
        <source>Contrat sans Chauffeur</source>
        <translation>عقد بدون سائق</translation>
    </message>
    <message>
        <source>Contrat avec Chauffeur</source>
        <translation>عقد مع سائق</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Voulez vous enregsitre des données </source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Voules vous enregistre des données</source>
        <translation>هل تريد حفظ البيانات؟</translation>
    </message>
    <message>
        <source>Vous devez réserver contrat avant d'imprimer</source>
        <translation>يجب حفظ العقد قبل طباعته</translation>
    </message>
    <message>
        <source>contrat %1</source>
        <translation>العقد %1</translation>
    </message>
    <message>
        <source>Sans chauffeur</source>
        <translation>بدون سائق</translation>
    </message>
    <message>
        <source>Vous devez réserver contrat avant d&apos;imprimer</source>
        <translation>يجب حفظ العقد قبل طباعته</translation>
    </message>
</context>
<context>
    <name>rental::OpenContractWindow</name>
    <message>
        <source>Client d''eja reserver la véhicule</source>
        <translation>لدى الزبون سيارة مؤجَّرة لم يُرجعها بعد</translation>
    </message>
    <message>
        <source>Client d''eja reserver 
la véhicule</source>
        <translation>لدى الزبون سيارة مؤجَّرة
لم يُرجعها بعد</translation>
    </message>
    <message>
        <source>Numéro Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>N° véhicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Lieu de départ</source>
        <translation>مكان الانطلاق</translation>
    </message>
    <message>
        <source>Date départ</source>
        <translation>تاريخ الانطلاق</translation>
    </message>
    <message>
        <source>Nbr de  Joure</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Déstination</source>
        <translation>الوجهة</translation>
    </message>
    <message>
        <source>Date retour</source>
        <translation>تاريخ العودة</translation>
    </message>
    <message>
        <source>Nom véhicule</source>
        <translation>تسمية السيارة</translation>
    </message>
    <message>
        <source>Client d&apos;&apos;eja reserver la véhicule</source>
        <translation>الزبون حجز سيارة من قبل</translation>
    </message>
    <message>
        <source>Client d&apos;&apos;eja reserver 
la véhicule</source>
        <translation>الزبون حجز
سيارة من قبل</translation>
    </message>
    <message>
        <source>Client d'eja reserver véhicule  </source>
        <translation>لدى الزبون سيارة مؤجَّرة لم يُرجعها بعد</translation>
    </message>
</context>
<context>
    <name>rental::OpeningDialog</name>
    <message>
        <source>N° nouveau contrat</source>
        <translation>رقم العقد الجديد</translation>
    </message>
    <message>
        <source>N° nouveau contrat entreprise</source>
        <translation>رقم عقد المؤسسة الجديد</translation>
    </message>
    <message>
        <source>Nouveau Contrat du client</source>
        <translation>عقد جديد للزبون</translation>
    </message>
    <message>
        <source>Nouveau Contrat Entreprise</source>
        <translation>عقد جديد للمؤسسة</translation>
    </message>
    <message>
        <source>N° Client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>N° Sociale</source>
        <translation>رقم المؤسسة</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>اللقب</translation>
    </message>
    <message>
        <source>Prenom </source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>N° Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Vehicule</source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>N° vehicule</source>
        <translation>رقم الترقيم</translation>
    </message>
    <message>
        <source>Début location</source>
        <translation>بداية الكراء</translation>
    </message>
    <message>
        <source>Nbr des Jours</source>
        <translation>عدد الأيام</translation>
    </message>
    <message>
        <source>Fin location</source>
        <translation>نهاية الكراء</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un nombre de jours entier.</source>
        <translation>«%1» ليس عدد أيام صحيحاً.</translation>
    </message>
    <message>
        <source>Le numéro de contrat est vide.</source>
        <translation>رقم العقد فارغ.</translation>
    </message>
    <message>
        <source>Le numéro de contrat %1 appartient déjà à un autre contrat : choisissez un autre numéro.</source>
        <translation>رقم العقد %1 مستعمل لعقد آخر: اختر رقماً آخر.</translation>
    </message>
    <message>
        <source>Il ya une erreur dans la date de reservation</source>
        <translation>يوجد خطأ في تاريخ الكراء</translation>
    </message>
    <message>
        <source>Véhicules pris sur ces dates :</source>
        <translation>السيارات المشغولة في هذه التواريخ:</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre de jours entier.</source>
        <translation>«%1» ليس عدد أيام صحيحاً.</translation>
    </message>
</context>
<context>
    <name>rental::PeriodListWindow</name>
    <message>
        <source>Véhicule statistuqe</source>
        <translation>قوائم العقود حسب الفترة</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Véhicule </source>
        <translation>السيارة</translation>
    </message>
    <message>
        <source>Imprimer </source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source> Message errore</source>
        <translation>رسالة خطأ</translation>
    </message>
    <message>
        <source>Aucan de donnee de rechercher </source>
        <translation>لا توجد معطيات للبحث</translation>
    </message>
    <message>
        <source>Choixz date rechercher </source>
        <translation>اختر تاريخ البحث</translation>
    </message>
    <message>
        <source>Saisissez les deux dates de la période : « Du » et « Au ».</source>
        <translation>أدخل تاريخَي الفترة: «من» و«إلى».</translation>
    </message>
</context>
<context>
    <name>rental::ReturnDialog</name>
    <message>
        <source>Kilométrage arrivé Conrrat Socite</source>
        <translation>عداد العودة — عقد المؤسسة</translation>
    </message>
    <message>
        <source>Kilométrage arrivé</source>
        <translation>عداد العودة</translation>
    </message>
    <message>
        <source>Numéro Contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Kilométrage de démarage</source>
        <translation>عداد الانطلاق (كلم)</translation>
    </message>
    <message>
        <source>Kilométrage d'arrivé</source>
        <translation>عداد العودة (كلم)</translation>
    </message>
    <message>
        <source>Volume de Gazoil</source>
        <translation>كمية الوقود</translation>
    </message>
    <message>
        <source>Montant Retard</source>
        <translation>مبلغ التأخير</translation>
    </message>
    <message>
        <source>déférence</source>
        <translation>الفرق</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Kilométrage arrivé &lt; Kilométrage Demarage</source>
        <translation>عداد العودة أقل من عداد الانطلاق</translation>
    </message>
    <message>
        <source>Saiser le Kilométrage Arriver......</source>
        <translation>أدخل عداد العودة......</translation>
    </message>
    <message>
        <source>Ce nombre n'est pas correct.</source>
        <translation>هذا العدد غير صحيح.</translation>
    </message>
    <message>
        <source>Aucun contrat enregistré ne porte le numéro « %1 » : rien n'a été modifié.</source>
        <translation>لا يوجد أي عقد مسجل بالرقم «%1»: لم يُعدَّل أي شيء.</translation>
    </message>
    <message>
        <source>Kilométrage d&apos;arrivé</source>
        <translation>عداد العودة (كلم)</translation>
    </message>
    <message>
        <source>Ce nombre n&apos;est pas correct.</source>
        <translation>هذا العدد غير صحيح.</translation>
    </message>
    <message>
        <source>Aucun contrat enregistré ne porte le numéro « %1 » : rien n&apos;a été modifié.</source>
        <translation>لا يوجد أي عقد مسجل بالرقم «%1»: لم يُعدَّل أي شيء.</translation>
    </message>
    <message>
        <source>Retour le</source>
        <translation>العودة يوم</translation>
    </message>
    <message>
        <source>Retard</source>
        <translation>التأخير</translation>
    </message>
    <message>
        <source>Complément carburant</source>
        <translation>تكملة الوقود</translation>
    </message>
    <message>
        <source>Total à payer</source>
        <translation>المبلغ الإجمالي للدفع</translation>
    </message>
    <message>
        <source>Caution retenue</source>
        <translation>المحتجز من الضمان</translation>
    </message>
    <message>
        <source>Motif de la retenue</source>
        <translation>سبب الاحتجاز</translation>
    </message>
    <message>
        <source>%1 j %2 h : %3</source>
        <translation>%1 يوم %2 سا: %3</translation>
    </message>
</context>
<context>
    <name>reports</name>
    <message>
        <source>Modèle %1 : aucun élément nommé « %2 »</source>
        <translation>النموذج %1: لا يوجد عنصر باسم «%2»</translation>
    </message>
    <message>
        <source>Modèle %1 : l'élément « %2 » est de type %3, %4 attendu</source>
        <translation>النموذج %1: العنصر «%2» من نوع %3، والمطلوب %4</translation>
    </message>
    <message>
        <source>Modèle %1 : pas de page %2 à masquer (le modèle en a %3)</source>
        <translation>النموذج %1: لا توجد صفحة %2 لإخفائها (في النموذج %3 صفحات)</translation>
    </message>
    <message>
        <source>Modèle introuvable : %1</source>
        <translation>النموذج غير موجود: %1</translation>
    </message>
    <message>
        <source>Modèle %1 : l&apos;élément « %2 » est de type %3, %4 attendu</source>
        <translation>النموذج %1: العنصر «%2» من نوع %3، والمطلوب %4</translation>
    </message>
    <message>
        <source>Ce fichier n'est pas un état préparé.</source>
        <translation>هذا الملف ليس تقريراً جاهزاً.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'est pas un état préparé.</source>
        <translation>الملف %1 ليس تقريراً جاهزاً.</translation>
    </message>
    <message>
        <source>État préparé d'une version plus récente (%1).</source>
        <translation>تقرير جاهز من إصدار أحدث (%1).</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier PDF %1</source>
        <translation>تعذرت كتابة ملف PDF %1</translation>
    </message>
    <message>
        <source>Langue d'impression inconnue « %1 » : le modèle %2 n'est cherché que dans etat_fr (FR) ou etat_Ar (AR).</source>
        <translation>لغة طباعة غير معروفة «%1»: لا يُبحث عن النموذج %2 إلا في etat_fr (FR) أو etat_Ar (AR).</translation>
    </message>
    <message>
        <source>ouverture impossible (droits, dossier absent ?)</source>
        <translation>تعذر الفتح (الصلاحيات، أو المجلد غير موجود؟)</translation>
    </message>
    <message>
        <source>écriture interrompue (disque plein ?)</source>
        <translation>توقفت الكتابة (القرص ممتلئ؟)</translation>
    </message>
    <message>
        <source>remplacement du fichier impossible</source>
        <translation>تعذر استبدال الملف</translation>
    </message>
    <message>
        <source>erreur d'écriture</source>
        <translation>خطأ في الكتابة</translation>
    </message>
    <message>
        <source>Impossible d'écrire %1 : %2</source>
        <translation>تعذرت كتابة %1: %2</translation>
    </message>
    <message>
        <source>c'est un dossier</source>
        <translation>إنه مجلد</translation>
    </message>
</context>
<context>
    <name>reports::PreviewWindow</name>
    <message>
        <source>Aperçu</source>
        <translation>معاينة</translation>
    </message>
    <message>
        <source>Aperçu - %1</source>
        <translation>معاينة - %1</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Mise en page</source>
        <translation>إعداد الصفحة</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>تصدير PDF</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>الصفحة %1</translation>
    </message>
    <message>
        <source>Modifier le texte</source>
        <translation>تعديل النص</translation>
    </message>
    <message>
        <source>Exporter en PDF</source>
        <translation>تصدير إلى PDF</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>مستند PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Enregistrer l'état</source>
        <translation>حفظ التقرير</translation>
    </message>
    <message>
        <source>Impossible d'écrire %1</source>
        <translation>تعذرت كتابة %1</translation>
    </message>
    <message>
        <source>Ouvrir un état</source>
        <translation>فتح تقرير</translation>
    </message>
    <message>
        <source>Impossible de lire %1</source>
        <translation>تعذرت قراءة %1</translation>
    </message>
    <message>
        <source>État préparé (*.atr)</source>
        <translation>تقرير جاهز (*.atr)</translation>
    </message>
    <message>
        <source>%1 n'est pas un fichier ordinaire.</source>
        <translation>%1 ليس ملفًا عاديًا.</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;état</source>
        <translation>حفظ التقرير</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1</source>
        <translation>تعذرت كتابة %1</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier ordinaire.</source>
        <translation>%1 ليس ملفًا عاديًا.</translation>
    </message>
</context>
<context>
    <name>ui::DialogPrompts</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>عدم الحفظ</translation>
    </message>
</context>
<context>
    <name>widgets::Cascade</name>
    <message>
        <source>Suppression de « %1 » impossible : %2</source>
        <translation>تعذر حذف «%1»: %2</translation>
    </message>
</context>
<context>
    <name>widgets::DataGrid</name>
    <message>
        <source>Nombre : </source>
        <translation>العدد: </translation>
    </message>
    <message>
        <source>Exporter (CSV)</source>
        <translation>تصدير (CSV)</translation>
    </message>
    <message>
        <source>Exporter (Excel)</source>
        <translation>تصدير (Excel)</translation>
    </message>
    <message>
        <source>Classeur Excel (*.xlsx)</source>
        <translation>مصنف Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Fichier CSV (*.csv)</source>
        <translation>ملف CSV (*.csv)</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>قائمة</translation>
    </message>
    <message>
        <source>Impossible de créer un dossier de travail : %1</source>
        <translation>تعذر إنشاء مجلد العمل: %1</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier %1</source>
        <translation>تعذرت كتابة الملف %1</translation>
    </message>
    <message>
        <source>Impossible d'écrire le fichier %1 : %2</source>
        <translation>تعذرت كتابة الملف %1: %2</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1</source>
        <translation>تعذرت كتابة الملف %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1 : %2</source>
        <translation>تعذرت كتابة الملف %1: %2</translation>
    </message>
    <message>
        <source>Cliquez sur un titre de colonne pour trier la liste</source>
        <translation>انقر على عنوان عمود لترتيب القائمة</translation>
    </message>
    <message>
        <source>Filtrer la liste sur cette colonne</source>
        <translation>تصفية القائمة حسب هذا العمود</translation>
    </message>
</context>
<context>
    <name>widgets::EntryWindow</name>
    <message>
        <source>Nouveau</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>لا</translation>
    </message>
</context>
<context>
    <name>widgets::FieldBinding</name>
    <message>
        <source>La date « %1 » du champ « %2 » est incomplète ou impossible.</source>
        <translation>التاريخ «%1» في الحقل «%2» ناقص أو غير ممكن.</translation>
    </message>
    <message>
        <source>Le champ « %1 » attend un nombre : « %2 ».</source>
        <translation>الحقل «%1» يتطلب عدداً: «%2».</translation>
    </message>
    <message>
        <source>Le champ « %1 » attend un nombre entier : « %2 ».</source>
        <translation>الحقل «%1» يتطلب عدداً صحيحاً: «%2».</translation>
    </message>
    <message>
        <source>Le champ « %1 » garde des dinars entiers : « %2 » n'est pas accepté.</source>
        <translation>الحقل «%1» يحفظ الدنانير الصحيحة فقط: «%2» غير مقبول.</translation>
    </message>
</context>
<context>
    <name>widgets::LineModel</name>
    <message>
        <source>Montant incorrect : « %1 ».</source>
        <translation>مبلغ غير صحيح: «%1».</translation>
    </message>
    <message>
        <source>Nombre incorrect : « %1 ».</source>
        <translation>عدد غير صحيح: «%1».</translation>
    </message>
</context>
<context>
    <name>widgets::NullableDateEdit</name>
    <message>
        <source>Effacer</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Aujourd'hui</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>اليوم</translation>
    </message>
</context>
<context>
    <name>widgets::PictureBox</name>
    <message>
        <source>Le fichier choisi n'est pas une image lisible : %1</source>
        <translation>الملف المختار ليس صورة صالحة: %1</translation>
    </message>
    <message>
        <source>Le fichier choisi n&apos;est pas une image lisible : %1</source>
        <translation>الملف المختار ليس صورة صالحة: %1</translation>
    </message>
</context>
<context>
    <name>widgets::EntryGuard</name>
    <message>
        <source>La saisie en cours n'est pas enregistrée.
Voulez-vous l'enregistrer avant de quitter ?</source>
        <translation>البيانات المدخلة لم تُحفظ بعد.
هل تريد حفظها قبل الخروج؟</translation>
    </message>
    <message>
        <source>La saisie en cours (%1) n'est pas enregistrée.
Voulez-vous l'enregistrer avant de quitter ?</source>
        <translation>البيانات المدخلة (%1) لم تُحفظ بعد.
هل تريد حفظها قبل الخروج؟</translation>
    </message>
</context>
<context>
    <name>costs</name>
    <message>
        <source>La charge « %1 » existe déjà.</source>
        <translation>المصروف «%1» موجود مسبقاً.</translation>
    </message>
</context>
<context>
    <name>parties</name>
    <message>
        <source>Ce client a un contrat en cours (N° %1) : enregistrez le retour du véhicule avant de le supprimer.</source>
        <translation>لهذا الزبون عقد جارٍ (رقم %1): سجّل عودة السيارة قبل حذفه.</translation>
    </message>
    <message>
        <source>Cette entreprise a un contrat en cours (N° %1) : enregistrez le retour du véhicule avant de la supprimer.</source>
        <translation>لهذه المؤسسة عقد جارٍ (رقم %1): سجّل عودة السيارة قبل حذفها.</translation>
    </message>
    <message>
        <source>Contrats clôturés supprimés avec la fiche : %1</source>
        <translation>العقود المنتهية التي تُحذف مع البطاقة: %1</translation>
    </message>
    <message>
        <source>Suppression de « %1 » impossible : %2</source>
        <translation>تعذر حذف «%1»: %2</translation>
    </message>
</context>
<context>
    <name>rental::FolderCheckWindow</name>
    <message>
        <source>Vérifier le dossier</source>
        <translation>التحقق من الملف</translation>
    </message>
    <message>
        <source>Anomalie</source>
        <translation>الخلل</translation>
    </message>
    <message>
        <source>Élément</source>
        <translation>العنصر</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>Réparation</source>
        <translation>الإصلاح</translation>
    </message>
    <message>
        <source>Vérifier</source>
        <translation>تحقق</translation>
    </message>
    <message>
        <source>Réparer</source>
        <translation>إصلاح</translation>
    </message>
    <message>
        <source>Exporter (CSV)</source>
        <translation>تصدير (CSV)</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Réparable</source>
        <translation>قابل للإصلاح</translation>
    </message>
    <message>
        <source>À corriger à la main</source>
        <translation>يُصحَّح يدوياً</translation>
    </message>
    <message>
        <source>Le dossier respecte toutes les règles.</source>
        <translation>الملف يحترم كل القواعد.</translation>
    </message>
    <message>
        <source>Anomalies trouvées : %1, dont réparables : %2.</source>
        <translation>الاختلالات الموجودة: %1، منها القابلة للإصلاح: %2.</translation>
    </message>
    <message>
        <source>Réparer %1 anomalies ? La disponibilité de chaque véhicule concerné sera remise selon ses contrats en cours.</source>
        <translation>هل تريد إصلاح %1 من الاختلالات؟ سيُعاد توفر كل سيارة معنية حسب عقودها الجارية.</translation>
    </message>
    <message>
        <source>Anomalies réparées : %1.</source>
        <translation>الاختلالات التي أُصلحت: %1.</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>طباعة</translation>
    </message>
</context>
<context>
    <name>rental::BalanceWindow</name>
    <message>
        <source>Particulier</source>
        <translation>الخواص</translation>
    </message>
    <message>
        <source>Entreprise</source>
        <translation>المؤسسة</translation>
    </message>
    <message>
        <source>Contrat</source>
        <translation>عقد</translation>
    </message>
    <message>
        <source>Facture</source>
        <translation>فاتورة</translation>
    </message>
    <message>
        <source>Paiement</source>
        <translation>تسديد</translation>
    </message>
    <message>
        <source>Remboursement</source>
        <translation>استرداد</translation>
    </message>
    <message>
        <source>espèces</source>
        <translation>نقداً</translation>
    </message>
    <message>
        <source>chèque</source>
        <translation>صك</translation>
    </message>
    <message>
        <source>virement</source>
        <translation>تحويل</translation>
    </message>
    <message>
        <source>carte</source>
        <translation>بطاقة بنكية</translation>
    </message>
    <message>
        <source>remboursement</source>
        <translation>استرداد</translation>
    </message>
    <message>
        <source>Soldes clients</source>
        <translation>أرصدة الزبائن</translation>
    </message>
    <message>
        <source>N° contrat</source>
        <translation>رقم العقد</translation>
    </message>
    <message>
        <source>Nbr :  </source>
        <translation>العدد: </translation>
    </message>
    <message>
        <source>Date contrat</source>
        <translation>تاريخ العقد</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>الزبون</translation>
    </message>
    <message>
        <source>N° client</source>
        <translation>رقم الزبون</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Payé</source>
        <translation>المدفوع</translation>
    </message>
    <message>
        <source>Reste à payer</source>
        <translation>المبلغ المتبقي</translation>
    </message>
    <message>
        <source>Afficher</source>
        <translation>عرض</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Relevé client</source>
        <translation>كشف حساب الزبون</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>من</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Saisissez les deux dates de la période : « Du » et « Au ».</source>
        <translation>أدخل تاريخي الفترة: «من» و«إلى».</translation>
    </message>
    <message>
        <source>Choisissez dans la liste le contrat d&apos;un client.</source>
        <translation>اختر من القائمة عقد أحد الزبائن.</translation>
    </message>
</context>
<context>
    <name>rental::MoneyEntryDialog</name>
    <message>
        <source>Enregistrer</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>Montant</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Mode de paiement</source>
        <translation>طريقة التسديد</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>المرجع</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>Paiement du contrat N° %1</source>
        <translation>تسديد العقد رقم %1</translation>
    </message>
    <message>
        <source>Choisissez le mode de paiement.</source>
        <translation>اختر طريقة التسديد.</translation>
    </message>
    <message>
        <source>Montant de la caution</source>
        <translation>مبلغ الضمان</translation>
    </message>
    <message>
        <source>Forme de la caution</source>
        <translation>شكل الضمان</translation>
    </message>
    <message>
        <source>Carburant au départ (litres)</source>
        <translation>الوقود عند الانطلاق (لتر)</translation>
    </message>
    <message>
        <source>Caution du contrat N° %1</source>
        <translation>ضمان العقد رقم %1</translation>
    </message>
    <message>
        <source>Choisissez la forme de la caution.</source>
        <translation>اختر شكل الضمان.</translation>
    </message>
</context>
<context>
    <name>rental::MoneyPanel</name>
    <message>
        <source>Paiements et caution</source>
        <translation>التسديدات والضمان</translation>
    </message>
    <message>
        <source>Paiement</source>
        <translation>تسديد</translation>
    </message>
    <message>
        <source>Payé</source>
        <translation>المدفوع</translation>
    </message>
    <message>
        <source>Reste à payer</source>
        <translation>المبلغ المتبقي</translation>
    </message>
    <message>
        <source>Caution prise</source>
        <translation>الضمان المأخوذ</translation>
    </message>
    <message>
        <source>Caution rendue</source>
        <translation>الضمان المُرجَع</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>الضمان</translation>
    </message>
    <message>
        <source>chèque</source>
        <translation>صك</translation>
    </message>
    <message>
        <source>espèces</source>
        <translation>نقداً</translation>
    </message>
    <message>
        <source>empreinte carte</source>
        <translation>بصمة البطاقة</translation>
    </message>
</context>
<context>
    <name>rental::Refusal</name>
    <message>
        <source>aucun motif noté</source>
        <translation>لم يُسجَّل أي سبب</translation>
    </message>
    <message>
        <source>Ce client est refusé par l&apos;agence : %1
Voulez vous quand même ouvrir un contrat ?</source>
        <translation>هذا الزبون مرفوض من طرف الوكالة: %1
هل تريد فتح عقد رغم ذلك؟</translation>
    </message>
</context>
<context>
    <name>ui::Prompts</name>
    <message>
        <source>Le fichier de données a refusé l'opération.</source>
        <translation>رفض ملف البيانات العملية.</translation>
    </message>
    <message>
        <source>Détail technique : %1</source>
        <translation>التفاصيل التقنية: %1</translation>
    </message>
</context>
<context>
    <name>app::AboutWindow</name>
    <message>
        <source>À propos d'Autelia</source>
        <translation>حول Autelia</translation>
    </message>
    <message>
        <source>Gestion d'une agence de location de voitures</source>
        <translation>تسيير وكالة كراء السيارات</translation>
    </message>
    <message>
        <source>Version :</source>
        <translation>الإصدار:</translation>
    </message>
    <message>
        <source>Dossier des données :</source>
        <translation>مجلد البيانات:</translation>
    </message>
    <message>
        <source>Fichier de données :</source>
        <translation>ملف البيانات:</translation>
    </message>
    <message>
        <source>Version du fichier de données :</source>
        <translation>إصدار ملف البيانات:</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>لا يوجد</translation>
    </message>
    <message>
        <source>Qt :</source>
        <translation>Qt:</translation>
    </message>
</context>
<context>
    <name>app::HelpWindow</name>
    <message>
        <source>Aide d'Autelia</source>
        <translation>مساعدة Autelia</translation>
    </message>
    <message>
        <source>Le guide de l'utilisateur est introuvable dans %1.</source>
        <translation>دليل المستخدم غير موجود في %1.</translation>
    </message>
</context>
</TS>