#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl.h"

#include <GL/glu.h>

namespace gl {

namespace {

const Table realTable = {
    glBegin, glEnd, glVertex2f, glVertex3f, glVertex3fv, glTexCoord2f, glNormal3f, glColor3f, glColor4f, glColor4fv,
    glColor4ub,
    glEnable, glDisable, glIsEnabled, glBlendFunc, glDepthFunc, glDepthMask, glAlphaFunc, glColorMask, glCullFace,
    glFrontFace, glShadeModel, glPolygonMode, glPolygonOffset, glLineWidth, glHint, glPixelStorei, glPushAttrib,
    glPopAttrib, glStencilFunc, glStencilOp, glStencilMask, glScissor,
    glClearColor, glClearDepth, glClearStencil, glClear, glReadBuffer, glDrawBuffer, glReadPixels, glFlush, glFinish,
    glMatrixMode, glLoadIdentity, glLoadMatrixf, glMultMatrixf, glPushMatrix, glPopMatrix, glTranslatef, glRotatef,
    glScalef, glOrtho, glFrustum, glViewport,
    glGetIntegerv, glGetFloatv, glGetDoublev, glGetString, glGetError,
    glGenTextures, glDeleteTextures, glBindTexture, glTexParameteri, glTexEnvi, glTexImage2D, glCopyTexImage2D,
    glCopyTexSubImage2D, glTexGeni, glGetTexLevelParameteriv,
    glLightfv, glLightf, glLightModelfv, glLightModeli, glMaterialfv, glMaterialf, glColorMaterial, glFogi, glFogf,
    glFogfv,
    glGenLists, glNewList, glEndList, glCallList, glDeleteLists,
    glSelectBuffer, glRenderMode, glInitNames, glPushName, glPopName, glLoadName,
    gluPerspective, gluLookAt, gluOrtho2D, gluPickMatrix, gluBuild2DMipmaps, gluProject, gluUnProject,
    glGenFramebuffers, glDeleteFramebuffers, glBindFramebuffer, glFramebufferTexture2D, glCheckFramebufferStatus,
    glBlitFramebuffer,
};

const Table* current = &realTable;

}  // namespace

const Table& t() { return *current; }

const Table& real() { return realTable; }

const Table* setTable(const Table* table) {
    const Table* previous = current;
    current = table ? table : &realTable;
    return previous;
}

}  // namespace gl
