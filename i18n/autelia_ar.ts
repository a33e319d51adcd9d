<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ" sourcelanguage="fr_FR">
<context>
    <name>app::FoldersWindow</name>
    <message>
        <source>Base</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source>Kelvora Autelia </source>
        <translation>كلفورا أوتيليا </translation>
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
        <translation>نسخ</translation>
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
        <source>Le dossier n&apos;a pas pu être renommé.</source>
        <translation>تعذرت إعادة تسمية الملف.</translation>
    </message>
</context>
<context>
    <name>app::LanguageWindow</name>
    <message>
        <source>Choix longae de Autelia</source>
        <translation>اختيار لغة أوتيليا</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>خروج</translation>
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
        <translation>زبون خاص</translation>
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
        <source>Informations de l&apos;agence</source>
        <translation>معلومات الوكالة</translation>
    </message>
    <message>
        <source>Contrat particulier avec Conducteur</source>
        <translation>عقد خاص مع سائق</translation>
    </message>
    <message>
        <source>Contrat particulier sans Conducteur</source>
        <translation>عقد خاص بدون سائق</translation>
    </message>
    <message>
        <source>Contrat Entreprise avec Conducteur</source>
        <translation>عقد مؤسسة مع سائق</translation>
    </message>
    <message>
        <source>Contrat Entreprise sans Conducteur</source>
        <translation>عقد مؤسسة بدون سائق</translation>
    </message>
    <message>
        <source>Langue D&apos;interface</source>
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
        <translation>تجدون كلفورا أوتيليا على www.kelvora.dz</translation>
    </message>
</context>
<context>
    <name>app::Splash</name>
    <message>
        <source>Kelvora — location de véhicules</source>
        <translation>كلفورا — كراء السيارات</translation>
    </message>
</context>
<context>
    <name>parties::AgencyWindow</name>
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
        <source>Libellé d&apos;activité</source>
        <translation>تسمية النشاط</translation>
    </message>
    <message>
        <source>N° article activite</source>
        <translation>رقم مادة النشاط</translation>
    </message>
    <message>
        <source>Agence</source>
        <translation>الوكالة</translation>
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
        <translation>تحميل الشعار</translation>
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
        <source>Le fichier choisi n&apos;est pas une image lisible : %1</source>
        <translation>الملف المختار ليس صورة مقروءة : %1</translation>
    </message>
    <message>
        <source>Changements ont été enregistrés</source>
        <translation>تم حفظ التغييرات</translation>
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
        <translation>صادرة عن</translation>
    </message>
    <message>
        <source>Type de permis</source>
        <translation>نوع الرخصة</translation>
    </message>
    <message>
        <source>N° carte d&apos;identité</source>
        <translation>رقم بطاقة التعريف</translation>
    </message>
    <message>
        <source>N° passeport</source>
        <translation>رقم جواز السفر</translation>
    </message>
    <message>
        <source>Voulez vous Enregistre des données</source>
        <translation>هل تريد حفظ البيانات</translation>
    </message>
    <message>
        <source> Voulez vous supprimer des données</source>
        <translation> هل تريد حذف البيانات</translation>
    </message>
    <message>
        <source>Tous les numéros de client (P\0001 à P\9999) sont utilisés : aucun nouveau client ne peut être créé.</source>
        <translation>كل أرقام الزبائن (P\0001 إلى P\9999) مستعملة : لا يمكن إنشاء زبون جديد.</translation>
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
        <source>Enregistrer l&apos;état</source>
        <translation>حفظ التقرير</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1</source>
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
</context>
<context>
    <name>widgets::NullableDateEdit</name>
    <message>
        <source>Effacer</source>
        <translation>مسح</translation>
    </message>
</context>
</TS>
