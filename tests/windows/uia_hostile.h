// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A hostile UI Automation client inside the program (uia_hostile.cpp), run by
// the recording stand-in on a root request when TAMRELO_UIA_HOSTILE is set.

#pragma once

#include <ole2.h>
#include <uiautomationcore.h>

#include <string>
#include <vector>

// The text pattern's providers, which mingw-w64's headers lack (the order of
// their methods is UIAutomationCore.idl's); the recording stand-in reads the
// text's places through them too.
struct HostileTextRange : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Clone(HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(HostileTextRange *range, BOOL *same) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int endpoint, HostileTextRange *range,
                                                       int targetEndpoint, int *difference) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(int attribute, VARIANT value, BOOL backward,
                                                    HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                               HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(int attribute, VARIANT *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY **rectangles) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR *text) = 0;
    virtual HRESULT STDMETHODCALLTYPE Move(int unit, int count, int *moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int endpoint, int unit, int count,
                                                         int *moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int endpoint, HostileTextRange *range,
                                                          int targetEndpoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY **children) = 0;
};
struct HostilePoint
{
    double x, y;
};
struct HostileTextProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY **ranges) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY **ranges) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple *child,
                                                     HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(HostilePoint point,
                                                     HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(int *selection) = 0;
};
using HostileWriter = void (*)(const std::vector<std::string> &fields);

// One round of the battery, in the GUI thread of the program, on the tree under
// root: every element, pattern and property id, bounds and invalid values,
// foreign ranges; from the second round on also the text ranges and elements
// kept from the round before.
void runHostileRound(IRawElementProviderSimple *root, HostileWriter write);
