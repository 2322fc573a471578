/*
 * Declares the text constants that several screens share, so that each text is worded in one
 * place. Being globals with constructors, they should not be read by the initialiser of another
 * file's global: the language sets no order of initialisation between translation units.
 */
#pragma once

#include <QString>

// Texts shared by several screens. State properties compare against MCStateDefault by text, never
// by identity, since they are also set from other texts.

extern const QString MCStateDefault;
// A new text needs two steps, this declaration and exactly one definition of the same name in a
// source file; with the declaration alone the code compiles, but linking fails once the text is
// used. A const at namespace scope is private to its file by default, so the defining file has to
// see the extern declaration for the name to be shared.
extern const QString MCTextRegister;
extern const QString MCTextEdit;
extern const QString MCTextBrowseMarket;
extern const QString MCTextConfirm;
extern const QString MCTextForgotPassword;
extern const QString MCTextLoginNow;
extern const QString MCTextVerificationCode;
extern const QString MCTextNextStep;
extern const QString MCTextLocating;
extern const QString MCTextRelocate;
extern const QString MCTextOrderStateChangeFailed;
extern const QString MCTextUploadHeadImage;
extern const QString MCTextChoosePhoto;
extern const QString MCTextSellNow;
extern const QString MCTextChooseCarType;
extern const QString MCTextChooseCity;
extern const QString MCTextChooseRegistrationDate;
extern const QString MCTextEnterMileage;
extern const QString MCTextEnterTransferCount;
extern const QString MCTextChooseEmissionStandard;
extern const QString MCTextChooseCompulsoryInsuranceExpiry;
extern const QString MCTextChooseCommercialInsuranceExpiry;
extern const QString MCTextChooseInspectionExpiry;
extern const QString MCTextBuyNow;
extern const QString MCTextChooseBuyTime;
extern const QString MCTextEnterPrice;
extern const QString MCTextTip;
extern const QString MCTextPhoneLengthWrong;
extern const QString MCTextEnterPhone;
extern const QString MCTextEnterYourPhone;
extern const QString MCTextPhoneInvalid;
extern const QString MCTextPasswordTooLong;
extern const QString MCTextPasswordLengthRange;
extern const QString MCTextEnterPassword;
extern const QString MCTextCodeFourDigits;
extern const QString MCTextEnterCode;
extern const QString MCTextReferrerWrong;
extern const QString MCTextNameTooLong;
extern const QString MCTextCardNumberLengthWrong;
extern const QString MCTextBankNameTooLong;
extern const QString MCTextBankNotFound;
extern const QString MCTextEnterCardHolder;
extern const QString MCTextCardHolderInvalid;
extern const QString MCTextEnterCardNumber;
extern const QString MCTextAppraisalRefusal;
extern const QString MCTextNoRecordSelected;
